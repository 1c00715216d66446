/*
 * Runs the BBS on its own thread. The constructor registers the call and starts Serve, which hands
 * each frame from the client to Take under the mutex. Take greets on a connect, splits data into
 * CR-ended lines for Answer, and notes a disconnect. The readers take the same mutex from the
 * test's thread, and WaitForMessage sleeps on the condition variable that Answer signals when
 * "/EX" stores a message.
 */
#include "agw_bbs.h"

#include <climits>
#include <stdexcept>

AgwBbs::AgwBbs(int port, std::string call) : client_(port), call_(std::move(call)) {
    // Registration is checked before the thread starts, so a failure throws with no thread left to
    // join.
    if (!client_.Register(call_))
        throw std::runtime_error("the engine did not register " + call_);
    server_ = std::thread([this] { Serve(); });
}

AgwBbs::~AgwBbs() {
    // Shutdown comes before join because Serve returns only once Next yields no frame.
    client_.Shutdown();
    server_.join();
}

void AgwBbs::Serve() {
    while (const auto frame = client_.Next(INT_MAX)) {
        std::lock_guard lock(mutex_);
        Take(*frame);
    }
}

void AgwBbs::Take(const AgwFrame& frame) {
    switch (frame.kind) {
    case 'C':
        caller_ = frame.from;
        Say("Welcome to " + call_ + "'s BBS\r" + Prompt());
        break;
    case 'D':
        partial_ += frame.data;
        // A frame may end mid-line or hold several lines: each complete line is cut at its CR and
        // has stray LFs removed, and any remainder waits in partial_ for the next frame.
        for (std::size_t end; (end = partial_.find('\r')) != std::string::npos;) {
            std::string line = partial_.substr(0, end);
            partial_.erase(0, end + 1);
            std::erase(line, '\n');
            Answer(line);
        }
        break;
    case 'd':
        disconnected_ = true;
        break;
    }
}

void AgwBbs::Answer(const std::string& line) {
    if (writing_ && line == "/EX") {
        message_ = std::move(writing_);
        // A moved-from optional still holds a value, so the explicit reset is what ends writing
        // mode.
        writing_.reset();
        stored_.notify_all();
        Say("Msg 1 stored, " + std::to_string(message_->size()) + " lines\r" + Prompt());
    } else if (writing_) {
        writing_->push_back(line);
    } else {
        commands_.push_back(line);
        if (line.starts_with("S ")) {
            writing_.emplace();
            Say(std::string(AskForText) + "\r");
        } else {
            Say("Unknown command: " + line + "\r" + Prompt());
        }
    }
}

std::string AgwBbs::Caller() const {
    std::lock_guard lock(mutex_);
    return caller_;
}

std::vector<std::string> AgwBbs::Commands() const {
    std::lock_guard lock(mutex_);
    return commands_;
}

std::optional<std::vector<std::string>> AgwBbs::Message() const {
    std::lock_guard lock(mutex_);
    return message_;
}

bool AgwBbs::WaitForMessage(int timeoutMs) {
    std::unique_lock lock(mutex_);
    return stored_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                            [&] { return message_.has_value(); });
}

bool AgwBbs::Disconnected() const {
    std::lock_guard lock(mutex_);
    return disconnected_;
}
