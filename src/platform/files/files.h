#pragma once
// The kernel's file, memory and clock calls the program makes: files opened
// by name and read or written in plain byte counts, byte blocks held by
// handle, the memory still available, and the millisecond clock.
#include "platform/wintypes.h"
#include <cstdint>
#include <functional>
#include <string>

// ---- Files ----

// A file handle: a file descriptor, never 0 (the program keeps 0 for "no
// file") and small enough for the program's 16-bit handle variables.
using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;

constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_WRITE = 0x0001;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_CREATE = 0x1000; // create, or truncate to zero length; opened read-write
constexpr UINT OF_EXIST = 0x4000;  // only tells whether the path names an existing file

constexpr int OFS_MAXPATHNAME = 260;

struct OFSTRUCT {
    WORD nErrCode;                    // errno of a failed opening, else 0
    char szPathName[OFS_MAXPATHNAME]; // full path of the file opened (cut to fit)
};

// Opens or creates a regular file (anything else in its place, a FIFO or a
// device, is refused without waiting). A name without a folder is looked for in the
// current folder and then, when opening for reading, in the configuration
// folder ($XDG_CONFIG_HOME/corvel31); OF_CREATE makes it in the current folder
// with mode 0644 (less the umask); an existing file keeps its mode. Returns
// HFILE_ERROR, and says which file and why on standard error, on failure.
// With OF_EXIST nothing is opened (a FIFO cannot block the asking): the
// result is 1 when the path, exactly as given, exists and HFILE_ERROR (with
// nErrCode) when it does not; nothing is said.
HFILE OpenFile(LPCSTR name, OFSTRUCT* of, UINT mode);

// Reads up to count bytes; fewer only at the end of the file. Returns the
// number read, or HFILE_ERROR.
int _lread(HFILE file, void* buf, UINT count);

// Writes all count bytes, waiting out interruptions and partial writes.
// Returns count, or HFILE_ERROR (the first failure on a file is told on
// standard error, with its name).
int _lwrite(HFILE file, const void* buf, UINT count);

// The last failed write on an open file in words, with the file's name
// ("/home/me/log.txt: No space left on device"); empty when none failed.
std::string FileErrorText(HFILE file);

// Returns 0, or HFILE_ERROR when the handle is not an open file.
HFILE _lclose(HFILE file);

// ---- Memory ----

// A block of bytes, known only by its handle; 0 is no block.
struct GlobalBlock;
using HGLOBAL = GlobalBlock*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;

// Returns the new block, or 0 when the memory cannot be had.
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
// Size of a live block in bytes; 0 for no block.
DWORD GlobalSize(HGLOBAL block);
// Returns 0 once freed; the handle itself when it was not a live block.
HGLOBAL GlobalFree(HGLOBAL block);

// Memory available to programs now, in bytes (MemAvailable of /proc/meminfo).
// Full width: a machine has more than 16 or 32 bits of bytes to tell.
std::uint64_t GetFreeSpace(UINT flags);
// Replaces where the figure comes from, so that a test knows what the program
// will tell; an empty function puts the kernel's figure back. Returns the
// source that was in place.
using FreeSpaceSource = std::function<std::uint64_t()>;
FreeSpaceSource SetFreeSpaceSource(FreeSpaceSource source);

// ---- Clock ----

// Milliseconds since the system started; wraps after 49.7 days as it always did.
DWORD GetTickCount();
