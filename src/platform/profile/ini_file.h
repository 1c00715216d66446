#pragma once
// One INI file held in memory as its lines, so that a write can change a
// single entry and leave every other byte of the file as it was.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    static IniFile Parse(std::string_view text);

    // The value of the first matching key in the first matching section,
    // without surrounding blanks and matching quotes.
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    // Replaces the entry's value, or adds the key at the end of its section
    // (adding the section at the end of the file when it is new).
    bool HasSection(std::string_view section) const {
        return FindSection(section) != std::string::npos;
    }
    void Set(std::string_view section, std::string_view key, std::string_view value);
    std::string Serialize() const;

private:
    struct Line {
        std::string text; // without its line end
        std::string end;  // "\r\n", "\n", "\r" or "" for a last line without one
    };
    // Index of the section header line, or npos.
    size_t FindSection(std::string_view section) const;
    // Index of the key's line within the section starting after header, or npos.
    size_t FindKey(size_t header, std::string_view key) const;
    size_t SectionEnd(size_t header) const;
    void InsertLine(size_t at, std::string text);

    std::vector<Line> lines_;
    std::string newline_ = "\n";
};
