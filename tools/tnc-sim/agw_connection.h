#pragma once
#include "agw_frame.h"
#include "event_loop.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <vector>

// Where the AGW engine listens: "localhost:8000", "192.0.2.7:8000", "[::1]:8000".
struct AgwEndpoint {
    std::string host;
    std::string port;
    std::string text() const;
};
bool ParseAgwEndpoint(std::string_view text, AgwEndpoint& out, std::string& error);

// The TCP connection to the engine, on the simulator's event loop: never
// blocks, and when the engine cannot be reached or goes away it tries again
// every retry interval until it is back.
class AgwConnection {
public:
    struct Events {
        std::function<void()> up;
        // Once per outage, with the reason in words.
        std::function<void(const std::string& reason)> lost;
        std::function<void(const AgwFrame& frame)> frame;
    };

    AgwConnection(EventLoop& loop, AgwEndpoint endpoint, Events events,
                  std::chrono::milliseconds retryInterval);
    ~AgwConnection();
    AgwConnection(const AgwConnection&) = delete;
    AgwConnection& operator=(const AgwConnection&) = delete;

    void start();
    bool isUp() const { return up_; }
    // Dropped while the engine is not there.
    void send(const AgwFrame& frame);
    const AgwEndpoint& endpoint() const { return endpoint_; }

private:
    struct Address {
        sockaddr_storage addr;
        socklen_t len;
    };

    void attempt();
    void tryNextAddress();
    void onEvents(short revents);
    void connectDone();
    void readSome();
    void writeSome();
    void fail(const std::string& reason);
    void closeSocket();
    void updateWatch();

    EventLoop& loop_;
    AgwEndpoint endpoint_;
    Events events_;
    std::chrono::milliseconds retryInterval_;
    int fd_ = -1;
    bool connecting_ = false;
    bool up_ = false;
    bool lostReported_ = false;
    std::vector<Address> addresses_;
    std::size_t nextAddress_ = 0;
    std::string firstError_;
    std::string out_;
    AgwFrameReader reader_;
    EventLoop::TimerId retryTimer_ = 0;
};
