#pragma once
#include <string>

// A pseudo-terminal pair standing in for a serial line. The program opens the
// slave by its path; the test holds the master and sees exactly the bytes sent.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& slavePath() const { return slavePath_; }
    int master() const { return master_; }

    // Bytes the program sent: waits up to timeoutMs for the first byte, then
    // takes whatever follows within quietMs of silence.
    std::string readAvailable(int timeoutMs = 1000, int quietMs = 50);
    // Reads until exactly n bytes have come or timeoutMs has passed.
    std::string readExactly(size_t n, int timeoutMs = 2000);
    void send(const std::string& bytes);
    // Closes the master: the program's end sees a hang-up.
    void closeMaster();

private:
    int master_ = -1;
    std::string slavePath_;
};
