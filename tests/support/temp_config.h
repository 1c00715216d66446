#pragma once
#include <string>

// A fresh configuration folder for one test: XDG_CONFIG_HOME points at a new
// temporary folder, and corvel31/ inside it is where profiles live.
class TempConfig {
public:
    TempConfig();
    ~TempConfig();
    TempConfig(const TempConfig&) = delete;
    TempConfig& operator=(const TempConfig&) = delete;

    const std::string& root() const { return root_; }
    // Path of a file in the program's configuration folder ($XDG_CONFIG_HOME/corvel31).
    std::string path(const std::string& name) const;
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;

private:
    std::string root_;
    std::string oldXdg_;
    bool hadXdg_ = false;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& content);
