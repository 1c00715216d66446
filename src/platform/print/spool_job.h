#pragma once
// A print job whose document is sent to CUPS by a thread of its own: the
// caller queues text and returns at once, the thread passes it on as the
// print server takes it.
#include "platform/print/cups_document.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

class SpoolJob {
public:
    // More text than this waiting for the server fails the job: the server
    // has stopped taking it, and the queue would grow without end.
    static constexpr std::size_t QueueLimit = 1024 * 1024;

    SpoolJob() = default;
    ~SpoolJob();
    SpoolJob(const SpoolJob&) = delete;
    SpoolJob& operator=(const SpoolJob&) = delete;

    // Starts the thread and waits until the job is ready for text or failed.
    bool Start(const std::string& title);
    enum class Queued { Yes, Failed, Full };
    Queued Queue(const char* data, std::size_t size);
    // Hands over the rest and ends the document, waiting at most patience
    // while the server takes nothing; a failed job is broken off at once.
    bool Finish(std::chrono::milliseconds patience);

    // Both settle once Start has returned.
    std::string Destination() const;
    std::string Error() const;

private:
    enum class State { Starting, Running, Failed, Done };

    void Run(std::string title);
    void Converse(std::unique_lock<std::mutex>& lock);
    bool SendPiece(const std::string& piece);
    bool EndDocument();
    // Marks the job failed; the first reason is the one told. Lock held.
    void Fail(const std::string& why);

    CupsDocument document_;
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::string queue_;
    // The document so far, kept by the job's thread for sending it anew.
    std::string sent_;
    State state_ = State::Starting;
    bool finishing_ = false;
    bool ended_ = false; // the thread has left the conversation
    std::string destination_;
    std::string error_;
    std::thread thread_;
};
