#pragma once
// The far end of a pseudo-terminal read at a serial line's pace, as a TNC
// at 9600 baud takes what it is sent, while it says a line now and then.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class PacedLine {
public:
    // Reads charsPerSecond from the master until the text read ends with
    // endMark; meanwhile writes a numbered line to it every sayEveryMs (0: never).
    PacedLine(int master, double charsPerSecond, std::string endMark, int sayEveryMs);
    ~PacedLine();

    bool Done() const { return done_; }
    // After Done: what was read, and the seconds from its first byte to its last.
    const std::string& Read() const { return read_; }
    double Seconds() const;
    int LinesSaid() const { return said_; }

private:
    void Run();
    void TakeUpTo(size_t most);

    int master_;
    double rate_;
    std::string endMark_;
    int sayEveryMs_;
    std::string read_;
    std::chrono::steady_clock::time_point first_, last_;
    std::atomic<bool> done_{false};
    std::atomic<bool> stop_{false};
    std::atomic<int> said_{0};
    std::thread thread_;
};

// A pseudo-terminal pair: the master's descriptor and the slave's path.
struct Pty {
    int master = -1;
    std::string slave;
};
Pty OpenPty();
