// GetFreeSpace: what the kernel says programs can still have.
#include "platform/files/files.h"

#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>

namespace {

// MemAvailable in bytes, 0 when /proc/meminfo does not tell it.
std::uint64_t MemAvailable() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string key;
        std::uint64_t kilobytes = 0;
        if (fields >> key >> kilobytes && key == "MemAvailable:")
            return kilobytes * 1024;
    }
    return 0;
}

// Free pages, for kernels without MemAvailable (older than 3.14).
std::uint64_t FreePages() {
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize : 0;
}

FreeSpaceSource& Source() {
    static FreeSpaceSource source;
    return source;
}

} // namespace

std::uint64_t GetFreeSpace(UINT) {
    if (Source())
        return Source()();
    const std::uint64_t available = MemAvailable();
    return available ? available : FreePages();
}

FreeSpaceSource SetFreeSpaceSource(FreeSpaceSource source) {
    return std::exchange(Source(), std::move(source));
}
