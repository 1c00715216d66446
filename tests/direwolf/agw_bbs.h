#pragma once
// A small BBS on an AGW engine, serving on a thread of its own while the test
// runs the program: it greets a caller, answers commands, takes a message
// after "S CALL" until "/EX", and tells the test what it saw.
#include "support/agw_client.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class AgwBbs {
public:
    static constexpr const char* AskForText = "Enter message, end with /EX";

    // Registers the call with the engine at port and starts serving.
    AgwBbs(int port, std::string call);
    ~AgwBbs();
    AgwBbs(const AgwBbs&) = delete;
    AgwBbs& operator=(const AgwBbs&) = delete;

    // What it has seen so far (safe from the test's thread).
    std::string Caller() const;
    std::vector<std::string> Commands() const;
    // The lines of the message, once "/EX" ended it.
    std::optional<std::vector<std::string>> Message() const;
    // Waits (on this thread, blocking) until a message is stored.
    bool WaitForMessage(int timeoutMs);
    bool Disconnected() const;

private:
    void Serve();
    void Take(const AgwFrame& frame);
    void Answer(const std::string& line);
    void Say(const std::string& text) { client_.SendData(call_, caller_, text); }
    std::string Prompt() const { return call_ + " BBS >\r"; }

    AgwClient client_;
    std::string call_;
    mutable std::mutex mutex_;
    std::condition_variable stored_;
    std::string caller_;
    std::string partial_; // a line not yet ended by its CR
    std::vector<std::string> commands_;
    std::optional<std::vector<std::string>> writing_;
    std::optional<std::vector<std::string>> message_;
    bool disconnected_ = false;
    std::thread server_;
};
