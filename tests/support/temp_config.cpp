/*
 * Builds a throwaway configuration tree for one test: a unique mkdtemp folder under the system
 * temp directory with a corvel31 subfolder, exported as XDG_CONFIG_HOME for this process and any
 * child it starts. The destructor restores the previous value or unsets the variable, then deletes
 * the tree. path, write, read and exists all resolve names inside corvel31.
 */
#include "support/temp_config.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

TempConfig::TempConfig() {
    std::string tmpl = (fs::temp_directory_path() / "corvel-test-XXXXXX").string();
    // mkdtemp fills in the XXXXXX within tmpl itself, which is why tmpl then becomes the root.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    root_ = tmpl;
    fs::create_directories(fs::path(root_) / "corvel31");
    if (const char* old = getenv("XDG_CONFIG_HOME")) {
        hadXdg_ = true;
        oldXdg_ = old;
    }
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
}

TempConfig::~TempConfig() {
    if (hadXdg_)
        setenv("XDG_CONFIG_HOME", oldXdg_.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    std::error_code ec;
    // Owner permissions are added first so a folder a test made unreadable can still be removed;
    // the error_code overloads keep the destructor from throwing.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
}

std::string TempConfig::path(const std::string& name) const {
    return (fs::path(root_) / "corvel31" / name).string();
}

void TempConfig::write(const std::string& name, const std::string& content) const {
    WriteWholeFile(path(name), content);
}

std::string TempConfig::read(const std::string& name) const {
    return ReadWholeFile(path(name));
}

bool TempConfig::exists(const std::string& name) const {
    return fs::exists(path(name));
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened gives an empty string.
    out << in.rdbuf();
    return out.str();
}

void WriteWholeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}
