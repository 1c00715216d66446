/*
 * Implements the Windows-style profile calls over a process-wide cache of parsed INI files, keyed
 * by full path. Load calls stat on a file and parses it again only when its size or modification
 * time changed and the cache holds no unsaved edits. A write changes only the cached copy and
 * marks it dirty; Flush and FlushPrivateProfiles later save it with SaveProfileFile. A file that
 * exists but cannot be read is reported once, treated as empty and never saved over.
 * GetProfileString reads system.ini and falls back to built-in port settings.
 */
#include "platform/profile/profile.h"
#include "platform/profile/ini_file.h"
#include "platform/profile/profile_file.h"
#include "util/bounded_copy.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <strings.h>
#include <sys/stat.h>

namespace {

struct CachedFile {
    IniFile ini;
    bool dirty = false;
    timespec mtime{};
    // A size of -1 means no stamp, so the first stat of a file never matches it.
    off_t size = -1;
    // Why the file that exists could not be read; it is then never written
    // over in this run, or the save would replace the user's settings with
    // defaults.
    std::string unread;
};

std::map<std::string, CachedFile>& Cache() {
    static std::map<std::string, CachedFile> cache;
    return cache;
}

bool SameStamp(const CachedFile& f, const struct stat& st) {
    return f.size == st.st_size && f.mtime.tv_sec == st.st_mtim.tv_sec &&
           f.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

void KeepStamp(CachedFile& f, const struct stat& st) {
    f.mtime = st.st_mtim;
    f.size = st.st_size;
}

// Said once: a file that could not be read is not tried again in this run.
void GiveUp(CachedFile& f, const std::string& path, std::string why) {
    // Resets the entry, leaving an empty ini that is not dirty.
    f = CachedFile{};
    f.unread = path + ": " + why;
    std::fprintf(stderr,
                 "corvel31: cannot read %s; its settings are not used, and it is left as it is\n",
                 f.unread.c_str());
}

// The cached copy of a file, read again when it changed on disk and holds no
// unsaved changes of ours.
CachedFile& Load(const std::string& path) {
    CachedFile& f = Cache()[path];
    // A dirty copy is returned without looking at the disk, so pending edits win over changes made
    // there in the meantime.
    if (f.dirty || !f.unread.empty())
        return f;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // A missing file leaves an empty, unstamped entry, so a file created later is read.
        if (errno != ENOENT)
            GiveUp(f, path, std::strerror(errno));
        else
            f = CachedFile{};
        return f;
    }
    if (SameStamp(f, st))
        return f;
    // The stamp kept comes from the file that was actually opened, so it matches the text that was
    // read.
    ProfileFileRead read = ReadProfileFile(path);
    f = CachedFile{};
    if (read.outcome == ProfileFileRead::Outcome::Failed)
        GiveUp(f, path, read.why);
    else if (read.outcome == ProfileFileRead::Outcome::Read) {
        f.ini = IniFile::Parse(read.text);
        KeepStamp(f, read.stamp);
    }
    return f;
}

bool Flush(const std::string& path) {
    auto it = Cache().find(path);
    if (it == Cache().end() || !it->second.dirty)
        return true;
    CachedFile& f = it->second;
    // An unread file is never saved. It returns false and the entry stays dirty.
    if (!f.unread.empty() || !SaveProfileFile(path, f.ini.Serialize()))
        return false;
    f.dirty = false;
    // The new stamp keeps the next Load from parsing our own save again. If stat fails, the next
    // Load reads the file back.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        KeepStamp(f, st);
    return true;
}

// " -12abc" gives -12, "abc" gives 0, and "99999999999" gives INT_MAX.
int ParseInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL + INT_MAX);
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::string SystemDefault(const std::string& section, const std::string& key) {
    if (strcasecmp(section.c_str(), "ports") != 0)
        return {};
    for (const char* port : {"COM1:", "COM2:", "COM3:", "COM4:"})
        if (strcasecmp(key.c_str(), port) == 0)
            return "9600,n,8,1,x";
    return {};
}

std::optional<std::string> Lookup(LPCSTR section, LPCSTR key, LPCSTR file) {
    // A null section, key or file is read as a missing entry.
    if (!section || !key || !file)
        return std::nullopt;
    return Load(ProfilePath(file)).ini.Get(section, key);
}

} // namespace

std::string ProfileFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME is used only when it is an absolute path. With HOME unset, the folder
    // becomes "/.config/corvel31".
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/corvel31";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/corvel31";
}

std::string ProfilePath(LPCSTR file) {
    std::string name = file ? file : "";
    // Any slash means the name is used as given, so "sub/x.ini" is taken relative to the current
    // folder.
    if (name.find('/') != std::string::npos)
        return name;
    return ProfileFolder() + "/" + name;
}

int GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file) {
    auto value = Lookup(section, key, file);
    // A key that is present but has no digits gives 0, not def.
    return value ? ParseInt(*value) : def;
}

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buf, int size,
                            LPCSTR file) {
    auto value = Lookup(section, key, file);
    return BoundedCopy(buf, size,
                       value ? std::string_view(*value) : std::string_view(def ? def : ""));
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!file)
        return FALSE;
    std::string path = ProfilePath(file);
    // Only all three null means a flush. Any other mix of nulls returns FALSE.
    if (!section && !key && !value)
        return Flush(path) ? TRUE : FALSE;
    if (!section || !key || !value)
        return FALSE;
    CachedFile& f = Load(path);
    f.ini.Set(section, key, value);
    // The file is marked dirty even when the value is unchanged, so the next flush saves it.
    f.dirty = true;
    return TRUE;
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buf, int size) {
    auto value = Lookup(section, key, "system.ini");
    // The built-in ports stand in only while the system profile has no
    // [ports] of its own; one that has the section says which ports exist.
    bool ownPorts = section && Load(ProfilePath("system.ini")).ini.HasSection(section);
    // Example: a system.ini whose [ports] holds only COM1: makes COM2: return def.
    if (!value && section && key && !ownPorts) {
        std::string builtIn = SystemDefault(section, key);
        if (!builtIn.empty())
            value = builtIn;
    }
    return BoundedCopy(buf, size,
                       value ? std::string_view(*value) : std::string_view(def ? def : ""));
}

BOOL FlushPrivateProfiles() {
    bool ok = true;
    for (auto& [path, file] : Cache())
        ok = Flush(path) && ok;
    return ok ? TRUE : FALSE;
}

std::string ProfileReadFailure(LPCSTR file) {
    // This goes through Load, so asking can itself read the file and make a failure known.
    return file ? Load(ProfilePath(file)).unread : std::string();
}
