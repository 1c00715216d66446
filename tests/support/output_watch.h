#pragma once
// What a child process prints, gathered on a thread of its own so the child
// never blocks on a full pipe, and waited on by its text (a "ready" line).
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class OutputWatch {
public:
    // Takes the read end of the child's output pipe.
    explicit OutputWatch(int fd);
    ~OutputWatch();
    OutputWatch(const OutputWatch&) = delete;
    OutputWatch& operator=(const OutputWatch&) = delete;

    // True once the output holds text; false after timeoutMs or when the
    // child closed its output without printing it.
    bool WaitFor(const std::string& text, int timeoutMs);
    std::string Text() const;

private:
    void Gather();

    int fd_;
    int stop_[2] = {-1, -1};
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string text_;
    bool ended_ = false;
    std::thread reader_;
};
