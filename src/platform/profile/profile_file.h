#pragma once
// One profile file on disk: read without ever waiting, and saved in one
// atomic replace. Internal to the profile service.
#include <string>
#include <sys/stat.h>

struct ProfileFileRead {
    enum class Outcome { Read, Missing, Failed } outcome = Outcome::Missing;
    std::string text;     // the file's text, without a leading byte-order mark
    struct stat stamp {}; // of the file that was read
    std::string why;      // what went wrong, when Failed
};

// Only a regular file is read; anything else in its place (a FIFO, a folder,
// a device) fails, and so does a file that exists but cannot be read.
ProfileFileRead ReadProfileFile(const std::string& path);

// Writes the text beside the file a symbolic link leads to (or the file
// itself) and renames it over that file. False, said on standard error with
// the file's name, when the file cannot be written.
bool SaveProfileFile(const std::string& path, const std::string& text);
