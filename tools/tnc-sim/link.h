#pragma once
#include "event_loop.h"
#include "radio.h"
#include "station.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

// One AX.25 connection to a simulated station, on a compressed time scale:
// the connect takes a fraction of a second, each retry a quarter of one.
class Link {
public:
    using State = LinkState;

    struct Events {
        std::function<void(const std::string& call)> connected;
        std::function<void(const std::string& call)> retriesExceeded;
        std::function<void(const std::string& call)> disconnected;
        // One line from the station, ending in CR.
        std::function<void(const std::string& text)> received;
    };

    Link(EventLoop& loop, Events events);
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // station may be null: nobody answers, and after retries+1 tries the
    // link gives up.
    void connect(const std::string& call, std::unique_ptr<Station> station, int retries);
    // A line typed in converse mode; goes out in order, a few frames per tick.
    void send(std::string line);
    // TCLEAR: what has not gone out yet is dropped.
    void clearTransmit() { transmit_.clear(); }
    // Sends what is queued, then ends the link.
    void disconnect();
    // The TNC restarted: the link is gone without a word.
    void drop();

    State state() const { return state_; }
    const std::string& peer() const { return peer_; }

private:
    void tryConnect(int triesLeft);
    void established();
    void transmitTick();
    void deliver(StationReply reply);
    void finishDisconnect();
    void schedule(std::chrono::milliseconds delay, std::function<void()> fn);
    void cancelAll();

    EventLoop& loop_;
    Events events_;
    State state_ = State::Disconnected;
    std::string peer_;
    std::unique_ptr<Station> station_;
    std::deque<std::string> transmit_;
    bool transmitting_ = false;
    std::vector<EventLoop::TimerId> timers_;
};
