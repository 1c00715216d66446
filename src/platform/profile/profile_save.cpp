// Saving a profile: the whole file is written beside the one it replaces and
// renamed over it, so the file on disk is always either the old or the new
// version.
#include "platform/profile/profile_file.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace {
// Between the profile's name and mkstemp's six characters: a name no user
// gives a file, so leftovers can be recognised as ours.
constexpr char TempMark[] = ".saving-";
constexpr size_t UniqueLength = 6;
// As many links as the kernel follows before it gives up.
constexpr int MaxLinks = 40;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The file a profile reached through symbolic links really is: the save
// replaces that one, so a profile kept elsewhere (a dotfiles repository)
// stays linked.
std::string LinkTarget(std::string path) {
    for (int hops = 0; hops < MaxLinks; ++hops) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<size_t>(n) == sizeof target)
            return path;
        const std::string link(target, static_cast<size_t>(n));
        path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
    }
    return path;
}

void MakeFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0755);
}

bool IsTempOf(std::string_view name, const std::string& prefix) {
    if (name.size() != prefix.size() + UniqueLength || !name.starts_with(prefix))
        return false;
    for (char c : name.substr(prefix.size()))
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// A temporary file of ours is stale when no save holds its lock: the save
// that made it was killed part-way.
void RemoveIfStale(const std::string& temp) {
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(temp.c_str());
    ::close(fd);
}

void RemoveStaleTemps(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string prefix = NameOf(target) + TempMark;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir))
        if (IsTempOf(entry->d_name, prefix))
            RemoveIfStale(folder + "/" + entry->d_name);
    ::closedir(dir);
}

// A new temporary file beside the target, locked for as long as it is open.
// The lock is taken before anyone could call the file stale; should another
// copy have removed it in that instant, a fresh one is made.
int CreateTemp(const std::string& target, std::string& temp) {
    for (int tries = 0; tries < 3; ++tries) {
        temp = target + TempMark + std::string(UniqueLength, 'X');
        const int fd = mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        struct stat mine {
        }, named{};
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &mine) == 0 && ::stat(temp.c_str(), &named) == 0 &&
            mine.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename reaches the disk with the folder; until then a power failure
// could bring back the old profile, or none at all for a new one. The new
// profile is in place whatever this says, so a failure is only told.
void SyncFolderOf(const std::string& target) {
    const std::string folder = FolderOf(target);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && fsync(fd) == 0) {
        ::close(fd);
        return;
    }
    std::fprintf(stderr, "corvel31: saved %s, but cannot flush its folder %s to disk: %s\n",
                 target.c_str(), folder.c_str(), std::strerror(errno));
    if (fd >= 0)
        ::close(fd);
}

void Complain(const std::string& path, int err) {
    std::fprintf(stderr, "corvel31: cannot save profile %s: %s\n", path.c_str(),
                 std::strerror(err));
}
} // namespace

bool SaveProfileFile(const std::string& path, const std::string& text) {
    const std::string target = LinkTarget(path);
    MakeFolders(target);
    RemoveStaleTemps(target);
    std::string temp;
    const int fd = CreateTemp(target, temp);
    if (fd < 0) {
        Complain(target, errno);
        return false;
    }
    struct stat old {};
    fchmod(fd, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    // The text is on disk before the rename makes it the profile. Renamed
    // while still locked, so that no other copy takes it for stale; fsync has
    // already reported what closing could.
    const bool ok =
        WriteAll(fd, text) && fsync(fd) == 0 && ::rename(temp.c_str(), target.c_str()) == 0;
    const int err = errno;
    ::close(fd);
    if (ok) {
        SyncFolderOf(target);
        return true;
    }
    Complain(target, err);
    ::unlink(temp.c_str());
    return false;
}
