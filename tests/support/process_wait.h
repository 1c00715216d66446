#pragma once
// Waiting for another process's events without polling on a timer: its end
// (a pidfd) and the files it writes (inotify).
#include <sys/types.h>

// Reaps the child once it has ended; its exit code, 128 + the signal that
// ended it, or -1 when it did not end within timeoutMs (it is left running).
int WaitForExit(pid_t child, int timeoutMs);

// Changes to the files of one folder: a file written and closed, or moved in.
class FolderWatch {
public:
    explicit FolderWatch(const char* folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // True once a change has come (each is told once); false after timeoutMs.
    bool WaitForChange(int timeoutMs);

private:
    int fd_ = -1;
};
