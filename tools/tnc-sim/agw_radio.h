#pragma once
#include "agw_connection.h"
#include "event_loop.h"
#include "params.h"
#include "radio.h"

#include <deque>

// The radio side as a real AX.25 engine (direwolf, ...) through its AGW
// interface on TCP, radio port 0: MYCALL is registered with the engine,
// the link is the engine's connected mode, monitoring is the engine's.
//
// Flow: the engine queues what it is given without limit, so the frames it
// has not yet had acknowledged are counted (its 'Y' answer, asked while any
// are out) and no more than twice MAXFRAME are handed over; past that the
// terminal is held (XOFF) until acknowledgements make room. An engine that
// never answers the question gets everything at once, as plain AGW clients
// give it.
class AgwRadio : public Radio {
public:
    struct Timing {
        std::chrono::milliseconds retry{3000};
        std::chrono::milliseconds poll{200};
    };

    AgwRadio(EventLoop& loop, const Params& params, AgwEndpoint endpoint, Timing timing);
    ~AgwRadio() override;

    void start() override;
    void configure() override;
    void connect(const std::string& call, const std::vector<std::string>& via) override;
    void send(std::string data) override;
    void sendUnproto(const CallPath& to, const std::string& text) override;
    void clearTransmit() override;
    void disconnect() override;
    void drop() override;
    LinkState state() const override { return state_; }
    const std::string& peer() const override { return peer_; }
    // The engine takes at most 7 in a connect request.
    std::size_t maxDigipeaters() const override { return 7; }

private:
    // Engine events.
    void engineUp();
    void engineLost(const std::string& reason);
    void onFrame(const AgwFrame& frame);
    void onConnected(const std::string& call);
    void onDisconnected(const std::string& call, const std::string& text);
    void onData(const std::string& call, const std::string& data);
    void onOutstanding(const AgwFrame& frame);
    void onMonitored(const AgwFrame& frame);

    // The link.
    void linkGone();
    void sendToEngine(char kind, const std::string& to, std::string data = {});
    void sendToEngineFrom(const std::string& from, char kind, const std::string& to,
                          std::string data);
    void pump();
    void pollOutstanding();
    void updateHold();
    void finishDisconnectWhenSent();
    std::size_t frameLimit() const;
    std::string myCall() const;
    void updateMonitor();

    EventLoop& loop_;
    const Params& params_;
    Timing timing_;
    AgwConnection engine_;
    std::string lastReason_; // why the engine is away; empty while it is there
    bool engineWasUp_ = false;
    std::string registered_;
    bool monitoring_ = false;

    LinkState state_ = LinkState::Disconnected;
    std::string peer_;
    std::deque<std::string> queue_;
    std::size_t outstanding_ = 0;
    std::size_t sentSinceQuery_ = 0;
    bool queryOut_ = false;
    int unansweredPolls_ = 0;
    bool engineCounts_ = true; // false: the engine never answered 'Y'
    bool discSent_ = false;
    EventLoop::TimerId pollTimer_ = 0;
    bool holding_ = false;
};
