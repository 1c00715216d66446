#include "agw_radio.h"

#include "agw_monitor.h"
#include "callsign.h"
#include "util/control_chars.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kPidText = 0xf0;
constexpr std::size_t kDigiField = 10;

// "*** DISCONNECTED RETRYOUT With W2JUP": the engine gave up on the connect.
bool isRetryOut(const std::string& text) {
    return text.find("RETRYOUT") != std::string::npos;
}

// XON and XOFF are the terminal line's flow control: a station cannot send them.
std::string withoutFlowControl(std::string text) {
    std::erase_if(text, [](char c) { return c == XON || c == XOFF; });
    return text;
}

std::uint32_t littleEndian32(const std::string& data) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4 && i < data.size(); ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    return v;
}

std::string digiList(const std::vector<std::string>& via) {
    std::string data(1, static_cast<char>(via.size()));
    for (const auto& digi : via) {
        std::string field = digi.substr(0, kDigiField - 1);
        field.resize(kDigiField, '\0');
        data += field;
    }
    return data;
}

} // namespace

AgwRadio::AgwRadio(EventLoop& loop, const Params& params, AgwEndpoint endpoint, Timing timing)
    : loop_(loop), params_(params), timing_(timing),
      engine_(loop, std::move(endpoint),
              AgwConnection::Events{
                  [this] { engineUp(); },
                  [this](const std::string& reason) { engineLost(reason); },
                  [this](const AgwFrame& frame) { onFrame(frame); },
              },
              timing.retry) {}

AgwRadio::~AgwRadio() {
    if (pollTimer_)
        loop_.cancel(pollTimer_);
}

void AgwRadio::start() {
    engine_.start();
}

std::string AgwRadio::myCall() const {
    return params_.get("MYCALL");
}

// PACLEN 0 means 256 bytes; twice MAXFRAME keeps the engine's window full
// while the acknowledgements of the frames before come in.
std::size_t AgwRadio::frameLimit() const {
    return 2 * static_cast<std::size_t>(std::max(1, params_.number("MAXFRAME")));
}

void AgwRadio::sendToEngine(char kind, const std::string& to, std::string data) {
    sendToEngineFrom(myCall(), kind, to, std::move(data));
}

void AgwRadio::sendToEngineFrom(const std::string& from, char kind, const std::string& to,
                                std::string data) {
    AgwFrame frame;
    frame.kind = kind;
    frame.pid = kPidText;
    frame.callFrom = from;
    frame.callTo = to;
    frame.data = std::move(data);
    engine_.send(frame);
}

// ---- The engine comes and goes.

void AgwRadio::engineUp() {
    bool wasLost = !lastReason_.empty();
    registered_.clear();
    monitoring_ = false;
    configure();
    if (wasLost && events_.notice)
        events_.notice("*** AGW engine at " + engine_.endpoint().text() + " is back");
    lastReason_.clear();
}

void AgwRadio::engineLost(const std::string& reason) {
    bool wasUp = lastReason_.empty() && !registered_.empty();
    lastReason_ = reason;
    events_.notice("*** AGW engine at " + engine_.endpoint().text() +
                   (wasUp ? " lost: " : " not reachable: ") + reason);
    registered_.clear();
    monitoring_ = false;
    if (state_ != LinkState::Disconnected)
        linkGone();
}

// Registers MYCALL (again, after a change or a reconnect) and switches the
// engine's monitoring to follow MONITOR or MCON.
void AgwRadio::configure() {
    if (!engine_.isUp())
        return;
    std::string call = myCall();
    if (call != registered_) {
        if (!registered_.empty())
            sendToEngineFrom(registered_, 'x', {}, {});
        registered_ = call;
        sendToEngine('X', {});
    }
    updateMonitor();
}

void AgwRadio::updateMonitor() {
    if (!engine_.isUp())
        return;
    int level = params_.number(state_ == LinkState::Disconnected ? "MONITOR" : "MCON");
    // The engine's 'm' switches monitoring over, on or off.
    if ((level > 0) != monitoring_) {
        monitoring_ = !monitoring_;
        sendToEngine('m', {});
    }
}

void AgwRadio::onFrame(const AgwFrame& frame) {
    auto from = NormalizeCall(frame.callFrom);
    switch (frame.kind) {
    case 'X':
        if (!frame.data.empty() && frame.data[0] == 0 && events_.notice)
            events_.notice("*** AGW engine refused to register " + registered_);
        return;
    case 'C':
        if (from)
            onConnected(*from);
        return;
    case 'd':
        if (from)
            onDisconnected(*from, frame.data);
        return;
    case 'D':
        if (from)
            onData(*from, frame.data);
        return;
    case 'Y':
        onOutstanding(frame);
        return;
    case 'U':
    case 'I':
    case 'S':
    case 'T':
        onMonitored(frame);
        return;
    default:
        return; // kinds this front end never asks for
    }
}

// ---- The link.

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
        sendToEngine('v', call, digiList(via));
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
    std::string text = withoutFlowControl(data);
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
        ++outstanding_;
        ++sentSinceQuery_;
    }
    updateHold();
    if (linkUp && (outstanding_ > 0 || !queue_.empty()) && !pollTimer_)
        pollTimer_ = loop_.after(timing_.poll, [this] { pollOutstanding(); });
}

// One question at a time; frames handed over after it are added to the answer.
void AgwRadio::pollOutstanding() {
    pollTimer_ = 0;
    if (state_ == LinkState::Disconnected || !engine_.isUp())
        return;
    if (!queryOut_) {
        queryOut_ = true;
        sentSinceQuery_ = 0;
        sendToEngine('Y', peer_);
    }
    pollTimer_ = loop_.after(timing_.poll, [this] { pollOutstanding(); });
}

void AgwRadio::onOutstanding(const AgwFrame& frame) {
    auto to = NormalizeCall(frame.callTo);
    if (!queryOut_ || !to || *to != peer_ || frame.data.size() < 4)
        return;
    queryOut_ = false;
    // A count beyond anything handed over is not believed.
    std::size_t count = std::min<std::size_t>(littleEndian32(frame.data), 1024);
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
        if (state_ == LinkState::Disconnecting && !pollTimer_)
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

void AgwRadio::sendUnproto(const std::string& to, const std::string& text) {
    if (engine_.isUp() && !text.empty())
        sendToEngine('M', to, text);
}

void AgwRadio::onMonitored(const AgwFrame& frame) {
    // Our own frames ('T') only with MXMIT, as the TNC shows what it sends.
    if (frame.kind == 'T' && !params_.on("MXMIT"))
        return;
    auto heard = ParseAgwMonitor(frame.data);
    if (!heard)
        return;
    heard->text = withoutFlowControl(heard->text);
    events_.heard(*heard);
}
