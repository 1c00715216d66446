#include "platform/profile/profile.h"
#include "platform/profile/ini_file.h"
#include "util/bounded_copy.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct CachedFile {
    IniFile ini;
    bool dirty = false;
    timespec mtime{};
    off_t size = -1;
};

std::map<std::string, CachedFile>& Cache() {
    static std::map<std::string, CachedFile> cache;
    return cache;
}

bool ReadFile(const std::string& path, std::string& out, struct stat& st) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    char buf[65536];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return n == 0;
}

bool SameStamp(const CachedFile& f, const struct stat& st) {
    return f.size == st.st_size && f.mtime.tv_sec == st.st_mtim.tv_sec &&
           f.mtime.tv_nsec == st.st_mtim.tv_nsec;
}

// The cached copy of a file, read again when it changed on disk and holds no
// unsaved changes of ours.
CachedFile& Load(const std::string& path) {
    CachedFile& f = Cache()[path];
    if (f.dirty)
        return f;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        f = CachedFile{};
        return f;
    }
    if (SameStamp(f, st))
        return f;
    std::string text;
    f = CachedFile{};
    if (ReadFile(path, text, st)) {
        f.ini = IniFile::Parse(text);
        f.mtime = st.st_mtim;
        f.size = st.st_size;
    }
    return f;
}

void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0755);
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void Complain(const std::string& path, int err) {
    std::fprintf(stderr, "corvel31: cannot save profile %s: %s\n", path.c_str(),
                 std::strerror(err));
}

// Writes the whole file next to the old one, then renames it over the old
// one, so the file on disk is always either the old or the new version.
bool ReplaceAtomically(const std::string& path, const std::string& text) {
    MakeFolders(path);
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        Complain(path, errno);
        return false;
    }
    struct stat old {};
    fchmod(fd, ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    Complain(path, ok ? errno : err);
    ::unlink(temp.c_str());
    return false;
}

bool Flush(const std::string& path) {
    auto it = Cache().find(path);
    if (it == Cache().end() || !it->second.dirty)
        return true;
    CachedFile& f = it->second;
    if (!ReplaceAtomically(path, f.ini.Serialize()))
        return false;
    f.dirty = false;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        f.mtime = st.st_mtim;
        f.size = st.st_size;
    }
    return true;
}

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
    if (!section || !key || !file)
        return std::nullopt;
    return Load(ProfilePath(file)).ini.Get(section, key);
}

} // namespace

std::string ProfileFolder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/corvel31";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/corvel31";
}

std::string ProfilePath(LPCSTR file) {
    std::string name = file ? file : "";
    if (name.find('/') != std::string::npos)
        return name;
    return ProfileFolder() + "/" + name;
}

int GetPrivateProfileInt(LPCSTR section, LPCSTR key, int def, LPCSTR file) {
    auto value = Lookup(section, key, file);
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
    if (!section && !key && !value)
        return Flush(path) ? TRUE : FALSE;
    if (!section || !key || !value)
        return FALSE;
    CachedFile& f = Load(path);
    f.ini.Set(section, key, value);
    f.dirty = true;
    return TRUE;
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buf, int size) {
    auto value = Lookup(section, key, "system.ini");
    // The built-in ports stand in only while the system profile has no
    // [ports] of its own; one that has the section says which ports exist.
    bool ownPorts = section && Load(ProfilePath("system.ini")).ini.HasSection(section);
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
