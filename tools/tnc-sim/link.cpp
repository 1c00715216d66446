/*
 * Simulates one connection using timers on the event loop. connect schedules either the station's
 * answer or a chain of retries. Every later step (the greeting, each batch of sent lines, each
 * reply, the end of the link) runs as a scheduled callback. Pending timer ids are kept so that
 * cancelAll can stop them together.
 */
#include "link.h"

#include <algorithm>

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kRetryInterval{250};
constexpr milliseconds kFrameTick{30};
constexpr milliseconds kStationThinks{200};
constexpr milliseconds kDiscAnswer{300}; // after the last answer of the station
constexpr size_t kFramesPerTick = 4;

// 300 to 900 ms, always the same for the same call.
milliseconds connectDelay(const std::string& call) {
    // The delay is a hash of the call: sum mod 601 spans 0 to 600, so the delay runs from 300 to
    // 900 ms.
    unsigned sum = 0;
    for (char c : call)
        sum = sum * 31 + static_cast<unsigned char>(c);
    return milliseconds(300 + sum % 601);
}

} // namespace

Link::Link(EventLoop& loop, Events events) : loop_(loop), events_(std::move(events)) {}

Link::~Link() {
    cancelAll();
}

void Link::schedule(milliseconds delay, std::function<void()> fn) {
    // The id is only known after after() returns; the callback removes it then.
    auto id = std::make_shared<EventLoop::TimerId>(0);
    *id = loop_.after(delay, [this, id, fn = std::move(fn)] {
        std::erase(timers_, *id);
        fn();
    });
    timers_.push_back(*id);
}

void Link::cancelAll() {
    for (auto id : timers_)
        loop_.cancel(id);
    timers_.clear();
    transmitting_ = false;
}

void Link::connect(const std::string& call, std::unique_ptr<Station> station, int retries) {
    cancelAll();
    state_ = State::Connecting;
    peer_ = call;
    station_ = std::move(station);
    transmit_.clear();
    if (station_)
        schedule(connectDelay(call), [this] { established(); });
    else
        tryConnect(retries + 1);
}

// With retries 2, this starts at 3 and steps down every 250 ms, giving up after 750 ms.
void Link::tryConnect(int triesLeft) {
    if (triesLeft > 0) {
        schedule(kRetryInterval, [this, triesLeft] { tryConnect(triesLeft - 1); });
        return;
    }
    state_ = State::Disconnected;
    // The call is copied because a handler may start a new connect that overwrites peer_.
    std::string call = peer_;
    events_.retriesExceeded(call);
    events_.disconnected(call);
}

void Link::established() {
    state_ = State::Connected;
    events_.connected(peer_);
    StationReply hello = station_->greet();
    schedule(kStationThinks, [this, hello] { deliver(hello); });
}

void Link::send(std::string line) {
    if (state_ != State::Connected)
        return;
    transmit_.push_back(std::move(line));
    if (!transmitting_) {
        transmitting_ = true;
        schedule(kFrameTick, [this] { transmitTick(); });
    }
}

void Link::transmitTick() {
    transmitting_ = false;
    // At most four queued lines go to the station per 30 ms tick, and each reply comes back 200 ms
    // later.
    for (size_t i = 0; i < kFramesPerTick && !transmit_.empty() && station_; ++i) {
        std::string line = std::move(transmit_.front());
        transmit_.pop_front();
        StationReply reply = station_->receive(line);
        if (!reply.lines.empty() || reply.hangUp)
            schedule(kStationThinks, [this, reply] { deliver(reply); });
    }
    if (!transmit_.empty()) {
        transmitting_ = true;
        schedule(kFrameTick, [this] { transmitTick(); });
    } else if (state_ == State::Disconnecting) {
        schedule(kDiscAnswer, [this] { finishDisconnect(); });
    }
}

void Link::deliver(StationReply reply) {
    if (state_ != State::Connected && state_ != State::Disconnecting)
        return;
    for (const auto& line : reply.lines)
        events_.received(line + "\r");
    // A hang-up ends only a connected link; while disconnecting, the pending timer finishes it.
    if (reply.hangUp && state_ == State::Connected)
        finishDisconnect();
}

void Link::disconnect() {
    if (state_ == State::Connecting) {
        cancelAll();
        finishDisconnect();
        return;
    }
    if (state_ != State::Connected)
        return;
    state_ = State::Disconnecting;
    // If lines are still going out, transmitTick schedules the end once the queue drains.
    if (!transmitting_)
        schedule(kDiscAnswer, [this] { finishDisconnect(); });
}

void Link::finishDisconnect() {
    cancelAll();
    transmit_.clear();
    station_.reset();
    state_ = State::Disconnected;
    events_.disconnected(peer_);
}

void Link::drop() {
    cancelAll();
    transmit_.clear();
    station_.reset();
    state_ = State::Disconnected;
}
