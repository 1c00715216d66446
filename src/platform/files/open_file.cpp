// OpenFile: which file a name means, and opening it.
#include "platform/files/files.h"
#include "platform/files/open_files.h"
#include "platform/profile/profile.h"
#include "util/bounded_copy.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr UINT kAccessMask = 0x0003;
constexpr UINT kKnownModes = kAccessMask | OF_CREATE | OF_EXIST;
constexpr int kLargestHandle = 0x7FFF; // the program keeps handles in 16 bits

// Never waits in the opening: a FIFO would hold it until someone opened the
// other end.
int OpenFlags(UINT mode) {
    const UINT access = mode & kAccessMask;
    const int common = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (mode & OF_CREATE)
        return common | O_CREAT | O_TRUNC | (access == OF_WRITE ? O_WRONLY : O_RDWR);
    switch (access) {
    case OF_READ:
        return common | O_RDONLY;
    case OF_WRITE:
        return common | O_WRONLY;
    case OF_READWRITE:
        return common | O_RDWR;
    default:
        return -1;
    }
}

// A name without a folder read from the configuration folder when it is not
// in the current one; everything else means exactly the path given.
std::vector<std::string> Candidates(const char* name, UINT mode) {
    std::vector<std::string> paths{name};
    const bool reading = !(mode & OF_CREATE) && (mode & kAccessMask) == OF_READ;
    if (reading && !std::strchr(name, '/'))
        paths.push_back(ProfileFolder() + "/" + name);
    return paths;
}

std::string CurrentFolder() {
    std::error_code ec;
    return std::filesystem::current_path(ec).string();
}

std::string FullPath(const std::string& path) {
    std::error_code ec;
    const auto full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// Moves a descriptor off 0, which the program reads as "no file", and keeps
// it within the program's 16-bit handles.
int UsableHandle(int fd) {
    if (fd < 0)
        return fd;
    int usable = fd;
    if (fd == 0) {
        usable = fcntl(fd, F_DUPFD_CLOEXEC, 1);
        const int err = errno;
        close(fd);
        errno = err;
    }
    if (usable > kLargestHandle) {
        close(usable);
        errno = EMFILE;
        return -1;
    }
    return usable;
}

void Report(const char* name, UINT mode, const std::vector<std::string>& tried, int err) {
    const char* verb = (mode & OF_CREATE) ? "create" : "open";
    if (tried.size() > 1 && err == ENOENT)
        std::fprintf(stderr, "corvel31: cannot %s %s: it is neither in %s nor in %s\n", verb, name,
                     CurrentFolder().c_str(), ProfileFolder().c_str());
    else
        std::fprintf(stderr, "corvel31: cannot %s %s: %s\n", verb, FullPath(tried.back()).c_str(),
                     std::strerror(err));
}

// Only a regular file is a file here: a FIFO nobody reads would block the
// writes (and with them the window), a device is not what the user keeps.
// Reads and writes wait as usual once the file is known to be one.
bool MakeRegularFile(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
}

HFILE Fail(OFSTRUCT* of, int err) {
    if (of) {
        of->nErrCode = static_cast<WORD>(err);
        of->szPathName[0] = '\0';
    }
    return HFILE_ERROR;
}

HFILE Exists(const char* name, OFSTRUCT* of) {
    struct stat st {};
    if (::stat(name, &st) != 0)
        return Fail(of, errno);
    if (of) {
        of->nErrCode = 0;
        BoundedCopy(of->szPathName, FullPath(name).c_str());
    }
    return 1;
}

HFILE NotRegular(OFSTRUCT* of, const std::string& path) {
    std::fprintf(stderr, "corvel31: cannot open %s: it is not a regular file\n",
                 FullPath(path).c_str());
    return Fail(of, EINVAL);
}

} // namespace

HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT mode) {
    if (mode == OF_EXIST && name && *name)
        return Exists(name, of);
    const int flags = OpenFlags(mode);
    if (!name || !*name || flags < 0 || (mode & ~kKnownModes) || (mode & OF_EXIST)) {
        std::fprintf(stderr, "corvel31: cannot open \"%s\": unsupported name or mode 0x%x\n",
                     name ? name : "", mode);
        return Fail(of, EINVAL);
    }
    std::vector<std::string> tried;
    int fd = -1;
    for (const std::string& path : Candidates(name, mode)) {
        tried.push_back(path);
        fd = UsableHandle(open(path.c_str(), flags, 0644));
        if (fd >= 0 || errno != ENOENT)
            break;
    }
    if (fd < 0) {
        const int err = errno;
        // What a FIFO without a reader, or a device without its hardware, answers.
        if (err == ENXIO)
            return NotRegular(of, tried.back());
        Report(name, mode, tried, err);
        return Fail(of, err);
    }
    if (!MakeRegularFile(fd)) {
        close(fd);
        return NotRegular(of, tried.back());
    }
    const std::string full = FullPath(tried.back());
    if (of) {
        of->nErrCode = 0;
        BoundedCopy(of->szPathName, full.c_str());
    }
    RememberOpenFile(fd, full);
    return fd;
}
