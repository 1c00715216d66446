// Reading a profile. The opening never waits (a FIFO in the profile's place
// would freeze the start before anything could end it), and only a regular
// file is read.
#include "platform/profile/profile_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace {
// Some editors start a UTF-8 file with it; it is not part of the first line.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

ProfileFileRead Failed(std::string why) {
    ProfileFileRead read;
    read.outcome = ProfileFileRead::Outcome::Failed;
    read.why = std::move(why);
    return read;
}

// Reads to the end; the errno of a failed read, else 0.
int ReadAll(int fd, std::string& text) {
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0)
            text.append(buf, static_cast<size_t>(n));
        else if (n == 0)
            return 0;
        else if (errno != EINTR)
            return errno;
    }
}

ProfileFileRead ReadOpenFile(int fd) {
    ProfileFileRead read;
    if (fstat(fd, &read.stamp) != 0)
        return Failed(std::strerror(errno));
    if (!S_ISREG(read.stamp.st_mode))
        return Failed(S_ISDIR(read.stamp.st_mode) ? "it is a folder, not a file"
                                                  : "it is not a regular file");
    if (const int err = ReadAll(fd, read.text))
        return Failed(std::strerror(err));
    if (std::string_view(read.text).starts_with(ByteOrderMark))
        read.text.erase(0, ByteOrderMark.size());
    read.outcome = ProfileFileRead::Outcome::Read;
    return read;
}
} // namespace

ProfileFileRead ReadProfileFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno == ENOENT ? ProfileFileRead{} : Failed(std::strerror(errno));
    ProfileFileRead read = ReadOpenFile(fd);
    ::close(fd);
    return read;
}
