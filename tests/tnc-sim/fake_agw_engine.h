#pragma once
#include "agw_frame.h"

#include <deque>
#include <string>
#include <vector>

// An AGW engine for the front end to talk to: real TCP on 127.0.0.1, one
// client at a time, frames read and written by the test.
class FakeAgwEngine {
public:
    // Listens on port, or on a free one when port is 0.
    explicit FakeAgwEngine(int port = 0);
    ~FakeAgwEngine();
    FakeAgwEngine(const FakeAgwEngine&) = delete;
    FakeAgwEngine& operator=(const FakeAgwEngine&) = delete;

    // A port nothing listens on (just now).
    static int FreePort();

    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

    // Waits for the front end to connect; a test failure when it does not.
    bool accept(int timeoutMs = 5000);
    // The next frame of this kind from the front end, skipping others; a
    // failure (and a frame of kind 0) when none comes within timeoutMs.
    AgwFrame expect(char kind, int timeoutMs = 5000);
    // The frames of this kind that arrive within ms.
    std::vector<AgwFrame> collect(char kind, int ms);
    // Answers the front end's next 'Y' question with count.
    void answerOutstanding(unsigned count);

    void send(char kind, const std::string& from, const std::string& to,
              const std::string& data = {});
    void sendRaw(const std::string& bytes);
    // The engine goes away: the client's connection is closed.
    void dropClient();

private:
    bool readFor(int timeoutMs);

    int listen_ = -1;
    int client_ = -1;
    int port_ = 0;
    AgwFrameReader reader_;
    std::deque<AgwFrame> frames_;
};
