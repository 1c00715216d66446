// The link through the engine, and the flow of its data.
#include "agw_radio.h"

#include "callsign.h"
#include "text_util.h"

#include <algorithm>
#include <string_view>

namespace {

// Polls without an answer to 'Y' before the engine is taken not to count.
constexpr int kPatiencePolls = 10;

// "*** DISCONNECTED RETRYOUT With W2JUP": the engine gave up on the connect.
bool isRetryOut(const std::string& text) {
    return text.find("RETRYOUT") != std::string::npos;
}

} // namespace

void AgwRadio::connect(const std::string& call, const std::vector<std::string>& via) {
    peer_ = call;
    state_ = LinkState::Connecting;
    queue_.clear();
    outstanding_ = sentSinceQuery_ = 0;
    queryOut_ = discSent_ = false;
    if (!engine_.isUp()) {
        // Told after the prompt, as a connect that fails on the air would be.
        pollTimer_ = loop_.after(std::chrono::milliseconds(0), [this] {
            pollTimer_ = 0;
            events_.notice("*** AGW engine at " + engine_.endpoint().text() +
                           " not reachable: " + lastReason_);
            linkGone();
        });
        return;
    }
    if (via.empty())
        sendToEngine('C', call);
    else
        sendToEngine('v', call, AgwDigiList(via));
}

void AgwRadio::onConnected(const std::string& call) {
    if (state_ == LinkState::Connecting && call == peer_) {
        state_ = LinkState::Connected;
        updateMonitor();
        events_.connected(call);
        pump();
        return;
    }
    if (state_ == LinkState::Disconnected) {
        // Someone connected to us, as a TNC takes a call.
        peer_ = call;
        state_ = LinkState::Connected;
        queue_.clear();
        outstanding_ = sentSinceQuery_ = 0;
        queryOut_ = discSent_ = false;
        updateMonitor();
        events_.connected(call);
        return;
    }
    if (call != peer_) {
        // One link at a time: a second caller is turned away.
        sendToEngine('d', call);
    }
}

void AgwRadio::onDisconnected(const std::string& call, const std::string& text) {
    if (state_ == LinkState::Disconnected || call != peer_)
        return;
    if (state_ == LinkState::Connecting) {
        if (isRetryOut(text))
            events_.retriesExceeded(call);
        else
            events_.busy(call);
    }
    linkGone();
}

void AgwRadio::onData(const std::string& call, const std::string& data) {
    if (call != peer_ || (state_ != LinkState::Connected && state_ != LinkState::Disconnecting))
        return;
    std::string text = WithoutFlowControl(data);
    if (!text.empty())
        events_.received(text);
}

void AgwRadio::linkGone() {
    std::string call = peer_;
    state_ = LinkState::Disconnected;
    queue_.clear();
    outstanding_ = sentSinceQuery_ = 0;
    queryOut_ = discSent_ = false;
    if (pollTimer_) {
        loop_.cancel(pollTimer_);
        pollTimer_ = 0;
    }
    updateHold();
    updateMonitor();
    events_.disconnected(call);
}

// Lines queued behind a full window share frames up to PACLEN, so an upload
// goes out in full packets; a line typed alone still goes out at once.
void AgwRadio::send(std::string data) {
    if (state_ != LinkState::Connected || data.empty())
        return;
    int paclen = params_.number("PACLEN");
    std::size_t size = paclen == 0 ? 256 : static_cast<std::size_t>(paclen);
    std::string_view rest = data;
    if (!queue_.empty() && queue_.back().size() < size) {
        std::size_t room = size - queue_.back().size();
        queue_.back() += rest.substr(0, room);
        rest.remove_prefix(std::min(room, rest.size()));
    }
    for (; !rest.empty(); rest.remove_prefix(std::min(size, rest.size())))
        queue_.emplace_back(rest.substr(0, size));
    pump();
}

void AgwRadio::pump() {
    bool linkUp = state_ == LinkState::Connected || state_ == LinkState::Disconnecting;
    while (linkUp && engine_.isUp() && !queue_.empty() && outstanding_ < frameLimit()) {
        sendToEngine('D', peer_, std::move(queue_.front()));
        queue_.pop_front();
        if (engineCounts_) {
            ++outstanding_;
            ++sentSinceQuery_;
        }
    }
    updateHold();
    if (linkUp && engineCounts_ && (outstanding_ > 0 || !queue_.empty()) && !pollTimer_)
        pollTimer_ = loop_.after(timing_.poll, [this] { pollOutstanding(); });
}

// One question at a time; frames handed over after it are added to the answer.
void AgwRadio::pollOutstanding() {
    pollTimer_ = 0;
    if (state_ == LinkState::Disconnected || !engine_.isUp())
        return;
    if (!queryOut_) {
        queryOut_ = true;
        unansweredPolls_ = 0;
        sentSinceQuery_ = 0;
        sendToEngine('Y', peer_);
    } else if (++unansweredPolls_ == kPatiencePolls) {
        engineCounts_ = false;
        queryOut_ = false;
        outstanding_ = 0;
        pump();
        finishDisconnectWhenSent();
        return;
    }
    pollTimer_ = loop_.after(timing_.poll, [this] { pollOutstanding(); });
}

void AgwRadio::onOutstanding(const AgwFrame& frame) {
    auto to = NormalizeCall(frame.callTo);
    if (!queryOut_ || !to || *to != peer_ || frame.data.size() < 4)
        return;
    queryOut_ = false;
    // A count beyond anything handed over is not believed.
    std::size_t count = std::min<std::size_t>(AgwCount(frame.data), 1024);
    outstanding_ = count + sentSinceQuery_;
    sentSinceQuery_ = 0;
    pump();
    finishDisconnectWhenSent();
    if (outstanding_ == 0 && queue_.empty() && pollTimer_) {
        loop_.cancel(pollTimer_);
        pollTimer_ = 0;
    }
}

// Held while frames wait for room; let go once the queue is handed over and
// the engine is down to half its share, so the terminal is not switched on
// and off for every frame.
void AgwRadio::updateHold() {
    bool hold = holding_;
    if (!queue_.empty() && outstanding_ >= frameLimit())
        hold = true;
    else if (queue_.empty() && outstanding_ <= frameLimit() / 2)
        hold = false;
    if (state_ == LinkState::Disconnected)
        hold = false;
    if (hold != holding_) {
        holding_ = hold;
        events_.holdTerminal(hold);
    }
}

void AgwRadio::clearTransmit() {
    queue_.clear();
    updateHold();
}

// What was typed goes out first: the engine drops its queue on a disconnect.
// A second D does not wait.
void AgwRadio::disconnect() {
    switch (state_) {
    case LinkState::Disconnected:
        return;
    case LinkState::Connecting:
        sendToEngine('d', peer_);
        linkGone();
        return;
    case LinkState::Connected:
        state_ = LinkState::Disconnecting;
        if (!engine_.isUp()) {
            linkGone();
            return;
        }
        finishDisconnectWhenSent();
        if (!discSent_ && !pollTimer_)
            pollOutstanding();
        return;
    case LinkState::Disconnecting:
        queue_.clear();
        outstanding_ = 0;
        finishDisconnectWhenSent();
        return;
    }
}

void AgwRadio::finishDisconnectWhenSent() {
    if (state_ != LinkState::Disconnecting || discSent_ || !queue_.empty() || outstanding_ > 0)
        return;
    // The engine answers with its own 'd' once the peer has acknowledged.
    sendToEngine('d', peer_);
    discSent_ = true;
    if (pollTimer_) {
        loop_.cancel(pollTimer_);
        pollTimer_ = 0;
    }
}

void AgwRadio::drop() {
    if (state_ != LinkState::Disconnected)
        sendToEngine('d', peer_);
    state_ = LinkState::Disconnected;
    queue_.clear();
    outstanding_ = sentSinceQuery_ = 0;
    queryOut_ = discSent_ = false;
    if (pollTimer_) {
        loop_.cancel(pollTimer_);
        pollTimer_ = 0;
    }
    holding_ = false;
    updateMonitor();
}
