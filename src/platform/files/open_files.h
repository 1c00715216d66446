#pragma once
// The files OpenFile has opened, by handle, with the path each was opened
// by: reads, writes and closes take only these (a stale handle whose number
// now belongs to a serial port must not reach it), and failures name the file.
#include "platform/files/files.h"
#include <string>

struct OpenFileRecord {
    std::string path;
    bool writeFailureTold = false; // a full disk is said once, not per chunk
    int writeError = 0;            // errno of the last failed write
};

void RememberOpenFile(HFILE file, std::string path);
OpenFileRecord* FindOpenFile(HFILE file);
void ForgetOpenFile(HFILE file);
