/*
 * Persists the TNC's parameters and its DAYTIME clock offset as a text file of "NAME value" lines,
 * and reads them back. LoadState reads line by line, drops a trailing CR and hands each line to
 * loadLine. loadLine either sets the clock offset or checks the name with FindParam and the value
 * with ParseValue before calling params.set. A rejected line becomes a warning carrying the path
 * and line number, and the load goes on. SaveState builds the whole text from AllParams and the
 * clock offset, and WriteFileAtomically writes it to a temporary file beside the target, syncs it
 * and renames it over the target.
 */
#include "state_file.h"

#include "param_value.h"
#include "text_util.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The clock line is matched case-insensitively, and it is matched before the parameter table is
// searched.
constexpr std::string_view kClockKey = "CLOCK";

std::string describe(const std::string& path, int line, const std::string& what) {
    return path + " line " + std::to_string(line) + ": " + what;
}

void loadLine(const std::string& path, int lineNo, std::string_view line, Params& params,
              TncClock& clock, std::vector<std::string>& warnings) {
    CommandWords words = SplitCommand(line);
    // Blank lines are skipped, and so is any line whose first word starts with '#'. The header
    // that SaveState writes relies on this.
    if (words.word.empty() || words.word.front() == '#')
        return;
    if (Upper(words.word) == kClockKey) {
        char* end = nullptr;
        std::string text(TrimSeparators(words.rest));
        // The offset must be decimal digits only. TrimSeparators has already removed trailing
        // blanks and commas, so "CLOCK 3600," sets 3600, but "CLOCK 36s" leaves *end at 's', gives
        // a warning and leaves the clock as it was.
        long long offset = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0')
            warnings.push_back(describe(path, lineNo, "bad clock offset, clock not set"));
        else
            clock.setOffset(offset);
        return;
    }
    const ParamDef* def = FindParam(words.word);
    // Only the full name, in any case, is accepted here: if the definition FindParam returns has a
    // name other than the upper-cased word, the line counts as unknown.
    if (!def || def->name != Upper(words.word)) {
        warnings.push_back(describe(path, lineNo, "unknown parameter " + std::string(words.word)));
        return;
    }
    ParsedValue value = ParseValue(*def, words.rest);
    if (!value.ok()) {
        warnings.push_back(
            describe(path, lineNo, std::string(def->name) + " " + value.error + ", default kept"));
        return;
    }
    params.set(*def, value.value);
}

} // namespace

// XDG_CONFIG_HOME is used when it is set and non-empty. Otherwise HOME/.config is used, and with
// neither set the current directory.
std::string DefaultStatePath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.config";
    else
        base = ".";
    return base + "/corvel31/tnc-sim.state";
}

void LoadState(const std::string& path, Params& params, TncClock& clock,
               std::vector<std::string>& warnings) {
    std::ifstream in(path, std::ios::binary);
    // A file that is missing or cannot be opened is not an error. The parameters keep whatever
    // values they had.
    if (!in)
        return;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // Strips the CR left by CRLF line ends, so that the value and the clock digits parse.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        loadLine(path, lineNo, line, params, clock, warnings);
    }
}

bool SaveState(const std::string& path, const Params& params, const TncClock& clock,
               std::string& error) {
    std::string text = "# TNC simulator parameters, one \"NAME value\" per line.\n"
                       "# CLOCK is the DAYTIME clock's offset from this computer's clock in\n"
                       "# seconds; without it the clock is not set.\n";
    for (const auto& def : AllParams()) {
        const std::string& value = params.get(def);
        // A parameter whose value is empty is written as its bare name.
        text += std::string(def.name) + (value.empty() ? "" : " " + value) + "\n";
    }
    // The CLOCK line is written only while an offset exists, so a clock that was never set stays
    // unset after a reload.
    if (auto offset = clock.offset())
        text += std::string(kClockKey) + " " + std::to_string(*offset) + "\n";
    return WriteFileAtomically(path, text, error);
}

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    namespace fs = std::filesystem;
    fs::path target(path);
    std::error_code ec;
    // An error from create_directories is ignored here. A folder that could not be made shows up
    // as a failure of mkstemp.
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    // mkstemp replaces the XXXXXX and opens a new file. The file sits in the target's own folder,
    // so the final rename stays on one filesystem.
    std::string tmp = path + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        error = "cannot create a temporary file beside " + path + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A short write continues from where it stopped, and EINTR retries the write. Any other
        // error, or a write of zero bytes, closes and removes the temporary file.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = "cannot write " + tmp + ": " + std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ::fchmod(fd, 0644);
    // The data is synced before the rename, so the name never points at an unwritten file. The
    // first error seen, from fsync or from close, is the one reported.
    int err = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    // The rename happens only if every step before it succeeded.
    if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0)
        err = errno;
    if (err == 0)
        return true;
    error = "cannot replace " + path + ": " + std::strerror(err);
    ::unlink(tmp.c_str());
    return false;
}
