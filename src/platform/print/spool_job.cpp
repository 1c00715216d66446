#include "platform/print/spool_job.h"

#include <csignal>
#include <pthread.h>

namespace {

// A write to a server that has gone away must fail with EPIPE on this thread,
// not end the program with SIGPIPE.
void BlockBrokenPipe() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

} // namespace

SpoolJob::~SpoolJob() {
    if (!thread_.joinable())
        return;
    {
        std::lock_guard guard(lock_);
        Fail("the job was dropped");
    }
    changed_.notify_all();
    document_.Interrupt();
    thread_.join();
}

bool SpoolJob::Start(const std::string& title) {
    thread_ = std::thread(&SpoolJob::Run, this, title);
    std::unique_lock lock(lock_);
    changed_.wait(lock, [this] { return state_ != State::Starting; });
    return state_ == State::Running;
}

SpoolJob::Queued SpoolJob::Queue(const char* data, std::size_t size) {
    std::unique_lock lock(lock_);
    if (state_ != State::Running)
        return Queued::Failed;
    if (queue_.size() + size > QueueLimit) {
        Fail("the CUPS destination \"" + destination_ +
             "\" took nothing more while over a megabyte of text waited for it");
        return Queued::Full;
    }
    queue_.append(data, size);
    lock.unlock();
    changed_.notify_all();
    return Queued::Yes;
}

bool SpoolJob::Finish(std::chrono::milliseconds patience) {
    std::unique_lock lock(lock_);
    finishing_ = true;
    changed_.notify_all();
    // A failed job may still wait on the server; nothing more is to go there.
    if (state_ == State::Failed)
        document_.Interrupt();
    if (!changed_.wait_for(lock, patience, [this] { return ended_; })) {
        Fail("the CUPS destination \"" + destination_ + "\" took nothing for " +
             std::to_string(patience.count() / 1000) + " seconds; the job was broken off");
        document_.Interrupt();
    }
    lock.unlock();
    thread_.join();
    return state_ == State::Done;
}

std::string SpoolJob::Destination() const {
    std::lock_guard guard(lock_);
    return destination_;
}

std::string SpoolJob::Error() const {
    std::lock_guard guard(lock_);
    return error_;
}

void SpoolJob::Fail(const std::string& why) {
    if (state_ == State::Failed)
        return;
    state_ = State::Failed;
    error_ = why;
}

// The job's thread: all of the conversation with CUPS happens here.
void SpoolJob::Run(std::string title) {
    BlockBrokenPipe();
    const bool begun = document_.Begin(title.c_str());
    std::unique_lock lock(lock_);
    destination_ = document_.Destination();
    if (begun) {
        state_ = State::Running;
        changed_.notify_all();
        Converse(lock);
    } else {
        Fail(document_.Error());
    }
    ended_ = true;
    changed_.notify_all();
}

// A piece of the document. A connection the server dropped is made again
// and the job sent anew, all of it.
bool SpoolJob::SendPiece(const std::string& piece) {
    const bool sent = document_.Write(piece.data(), piece.size()) ||
                      (document_.Dropped() && document_.Resume(sent_ + piece));
    if (sent)
        sent_ += piece;
    return sent;
}

bool SpoolJob::EndDocument() {
    return document_.Finish() ||
           (document_.Dropped() && document_.Resume(sent_) && document_.Finish());
}

// Passes the queued text on until the job ends or fails. The lock is let go
// while the server is written to, so that Queue never waits for it.
void SpoolJob::Converse(std::unique_lock<std::mutex>& lock) {
    for (;;) {
        changed_.wait(lock,
                      [this] { return !queue_.empty() || finishing_ || state_ != State::Running; });
        if (state_ != State::Running)
            return;
        std::string piece;
        piece.swap(queue_);
        lock.unlock();
        const bool ok = piece.empty() ? EndDocument() : SendPiece(piece);
        lock.lock();
        if (!ok) {
            Fail(document_.Error());
            return;
        }
        if (piece.empty()) {
            if (state_ == State::Running)
                state_ = State::Done;
            return;
        }
    }
}
