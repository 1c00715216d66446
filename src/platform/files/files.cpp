// Reading, writing and closing the files OpenFile opened.
#include "platform/files/files.h"
#include "platform/files/open_files.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace {

// The map lives in a function-local static, so it is built on first use whatever order static
// initialisation runs in.
std::unordered_map<HFILE, OpenFileRecord>& OpenFiles() {
    static std::unordered_map<HFILE, OpenFileRecord> files;
    return files;
}

} // namespace

void RememberOpenFile(HFILE file, std::string path) {
    // operator[] overwrites a record left under a reused descriptor number, so the new file starts
    // with no write error and no failure told.
    OpenFiles()[file] = OpenFileRecord{std::move(path)};
}

OpenFileRecord* FindOpenFile(HFILE file) {
    const auto it = OpenFiles().find(file);
    // The pointer stays valid until that handle is forgotten; adding other handles does not move
    // the record.
    return it == OpenFiles().end() ? nullptr : &it->second;
}

void ForgetOpenFile(HFILE file) {
    OpenFiles().erase(file);
}

int _lread(HFILE file, void* buf, UINT count) {
    // Counts above INT_MAX are refused because the byte count is returned as an int.
    if (!FindOpenFile(file) || count > INT_MAX)
        return HFILE_ERROR;
    auto* bytes = static_cast<char*>(buf);
    std::size_t done = 0;
    // Short reads are followed up until end of file: asking 100 bytes with 60 left reads 60, then
    // gets 0 and returns 60.
    while (done < count) {
        const ssize_t n = read(file, bytes + done, count - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            return done > 0 ? static_cast<int>(done) : HFILE_ERROR; // the error repeats next time
    }
    return static_cast<int>(done);
}

int _lwrite(HFILE file, const void* buf, UINT count) {
    OpenFileRecord* record = FindOpenFile(file);
    if (!record || count > INT_MAX)
        return HFILE_ERROR;
    const auto* bytes = static_cast<const char*>(buf);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = write(file, bytes + done, count - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes with bytes still left has no errno of its own, so it is reported as
        // EIO.
        const int err = n < 0 ? errno : EIO;
        record->writeError = err;
        if (!record->writeFailureTold)
            std::fprintf(stderr, "corvel31: cannot write to %s: %s\n", record->path.c_str(),
                         std::strerror(err));
        // Later failures on the same file only update writeError and stay quiet.
        record->writeFailureTold = true;
        return HFILE_ERROR;
    }
    return static_cast<int>(count);
}

std::string FileErrorText(HFILE file) {
    const OpenFileRecord* record = FindOpenFile(file);
    if (!record || record->writeError == 0)
        return {};
    return record->path + ": " + std::strerror(record->writeError);
}

HFILE _lclose(HFILE file) {
    if (!FindOpenFile(file))
        return HFILE_ERROR;
    // The record is dropped before close, so even a failing close leaves the handle unknown to
    // reads and writes.
    ForgetOpenFile(file);
    // The descriptor is gone even when close reports an error (Linux never
    // leaves it open), so it is not closed a second time.
    return close(file) == 0 || errno == EINTR ? 0 : HFILE_ERROR;
}
