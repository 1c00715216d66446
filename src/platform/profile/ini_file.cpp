/*
 * Keeps an INI file as a vector of lines, each holding its own line ending, so Serialize gives
 * back the parsed text byte for byte and Set touches a single line. Lines are classified only when
 * needed: SectionName finds headers, and KeyName finds key=value lines that are neither headers
 * nor comments. Get and Set find the section with FindSection, bound it with SectionEnd and search
 * it with FindKey. Names are compared without regard to case after outer blanks are trimmed.
 * Values are unquoted on reading and quoted on writing whenever reading would otherwise change
 * them.
 */
#include "platform/profile/ini_file.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr size_t npos = std::string::npos;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative
               // values.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The name of a "[section]" line, if the line is one.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    // "[ports" with no closing bracket is not a header. Text after the ']' is ignored, so "[ports]
    // ; note" names ports.
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    size_t close = line.find(']');
    if (close == npos)
        return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.front() == ';';
}

// The key of a "key=value" line, if the line is one.
std::optional<std::string_view> KeyName(std::string_view line) {
    // Comments and headers are ruled out first, so "; a=b" and "[a=b]" are never taken for keys.
    if (IsComment(line) || SectionName(line))
        return std::nullopt;
    size_t eq = line.find('=');
    if (eq == npos)
        return std::nullopt;
    return Trim(line.substr(0, eq));
}

std::string_view RawValue(std::string_view line) {
    // Only called on lines KeyName accepted, so the '=' is always found.
    return Trim(line.substr(line.find('=') + 1));
}

std::string Unquote(std::string_view v) {
    // Only a matching pair is removed: 'abc' reads as abc, while "abc' is kept as it stands.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// Values that reading would change (outer blanks, outer quotes) are quoted so
// they come back as written.
std::string QuoteIfNeeded(std::string_view v) {
    // Example: " x" is written as "\" x\"", and Trim plus Unquote read that back as " x". 'a' is
    // written as "'a'" wrapped in double quotes, which Unquote turns back into 'a'.
    bool outerBlank = !v.empty() && (IsBlank(v.front()) || IsBlank(v.back()));
    bool looksQuoted =
        v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
    if (!outerBlank && !looksQuoted)
        return std::string(v);
    std::string quoted(1, '"');
    quoted.append(v).push_back('"');
    return quoted;
}

// A value never spans lines: a line break in it would forge other entries.
std::string_view FirstLine(std::string_view v) {
    return v.substr(0, v.find_first_of("\r\n"));
}
} // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    size_t pos = 0;
    while (pos < text.size()) {
        // A lone \r, a lone \n or \r\n each end a line. "a\r\nb" gives {a, "\r\n"} and {b, ""}. A
        // trailing line break adds no empty last line, because the loop stops once pos reaches the
        // end.
        size_t brk = text.find_first_of("\r\n", pos);
        Line line;
        if (brk == npos) {
            line.text = std::string(text.substr(pos));
            pos = text.size();
        } else {
            line.text = std::string(text.substr(pos, brk - pos));
            bool crlf = text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n';
            line.end = crlf ? "\r\n" : std::string(1, text[brk]);
            pos = brk + line.end.size();
        }
        ini.lines_.push_back(std::move(line));
    }
    // Lines added later use the first line's ending. An empty file, or one with no line break at
    // all, keeps "\n".
    if (!ini.lines_.empty() && !ini.lines_.front().end.empty())
        ini.newline_ = ini.lines_.front().end;
    return ini;
}

size_t IniFile::FindSection(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto name = SectionName(lines_[i].text);
        // The first matching header wins, so a repeated section is never seen by Get or Set.
        if (name && SameName(*name, Trim(section)))
            return i;
    }
    return npos;
}

size_t IniFile::SectionEnd(size_t header) const {
    // The index of the next header, or lines_.size() when the section runs to the end of the file.
    size_t i = header + 1;
    while (i < lines_.size() && !SectionName(lines_[i].text))
        ++i;
    return i;
}

size_t IniFile::FindKey(size_t header, std::string_view key) const {
    size_t end = SectionEnd(header);
    // The search stays inside the section, so a key of the same name in another section never
    // matches.
    for (size_t i = header + 1; i < end; ++i) {
        auto name = KeyName(lines_[i].text);
        if (name && SameName(*name, Trim(key)))
            return i;
    }
    return npos;
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    size_t header = FindSection(section);
    if (header == npos)
        return std::nullopt;
    size_t at = FindKey(header, key);
    if (at == npos)
        return std::nullopt;
    return Unquote(RawValue(lines_[at].text));
}

void IniFile::InsertLine(size_t at, std::string text) {
    // The line before the new one must end, even if the file's last line did not.
    if (at > 0 && lines_[at - 1].end.empty())
        lines_[at - 1].end = newline_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                  Line{std::move(text), newline_});
}

void IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    // The key is trimmed, and the value is cut at its first line break before quoting.
    std::string entry = std::string(Trim(key)) + "=" + QuoteIfNeeded(FirstLine(value));
    size_t header = FindSection(section);
    // A new section goes at the end of the file: its header first, then the entry.
    if (header == npos) {
        std::string sectionLine(1, '[');
        sectionLine.append(Trim(section)).push_back(']');
        InsertLine(lines_.size(), std::move(sectionLine));
        InsertLine(lines_.size(), std::move(entry));
        return;
    }
    size_t at = FindKey(header, key);
    if (at != npos) {
        std::string_view old = lines_[at].text;
        // The key keeps its spelling as written, but blanks around '=' are dropped. "Baud = 1" set
        // through "baud" becomes "Baud=2".
        std::string keyAsWritten(Trim(old.substr(0, old.find('='))));
        lines_[at].text = keyAsWritten + "=" + QuoteIfNeeded(FirstLine(value));
        return;
    }
    // After the section's last entry, before any blank lines that separate it
    // from the next section.
    size_t end = SectionEnd(header);
    // Only blank lines are stepped over, so the new entry goes after any trailing comment of the
    // section.
    while (end > header + 1 && Trim(lines_[end - 1].text).empty())
        --end;
    InsertLine(end, std::move(entry));
}

std::string IniFile::Serialize() const {
    std::string out;
    for (const Line& line : lines_)
        out += line.text + line.end;
    return out;
}
