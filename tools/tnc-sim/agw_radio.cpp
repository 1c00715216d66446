/*
 * Drives the AGW engine connection for the radio. The constructor wires AgwConnection's up, lost
 * and frame callbacks to engineUp, engineLost and onFrame, and these keep the registration and
 * monitoring state in step with the engine. registered_ and monitoring_ mirror what the engine has
 * been told, and they are cleared whenever the connection comes or goes, so configure sends X and
 * m afresh. Incoming frames are dispatched by their kind letter to the link handlers or to
 * onMonitored, which passes parsed monitor text on as heard frames.
 */
#include "agw_radio.h"

#include "agw_monitor.h"
#include "callsign.h"
#include "text_util.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

// Every frame sent to the engine carries this PID.
constexpr std::uint8_t kPidText = 0xf0;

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
    // The poll timer's callback captures this, so it is cancelled before the object goes.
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
    // Once the engine has failed to answer 'Y', there is no limit. Otherwise the limit is twice
    // MAXFRAME, with MAXFRAME below 1 taken as 1: MAXFRAME 4 allows 8 frames outstanding.
    if (!engineCounts_)
        return SIZE_MAX;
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

void AgwRadio::engineUp() {
    // Only engineLost sets lastReason_, so the "is back" notice comes only after a loss was
    // reported.
    bool wasLost = !lastReason_.empty();
    engineWasUp_ = true;
    engineCounts_ = true;
    // Clearing registered_ and monitoring_ makes configure register MYCALL and switch monitoring
    // on again over the fresh connection.
    registered_.clear();
    monitoring_ = false;
    configure();
    if (wasLost && events_.notice)
        events_.notice("*** AGW engine at " + engine_.endpoint().text() + " is back");
    lastReason_.clear();
}

void AgwRadio::engineLost(const std::string& reason) {
    // exchange reads and clears the flag in one step: a first failure to reach the engine says
    // "not reachable", a drop after being up says "lost".
    bool wasUp = std::exchange(engineWasUp_, false);
    lastReason_ = reason;
    events_.notice("*** AGW engine at " + engine_.endpoint().text() +
                   (wasUp ? " lost: " : " not reachable: ") + reason);
    registered_.clear();
    monitoring_ = false;
    // A link or connect attempt cannot outlive the engine; linkGone reports it disconnected.
    if (state_ != LinkState::Disconnected)
        linkGone();
}

// Registers MYCALL (again, after a change or a reconnect) and switches the
// engine's monitoring to follow MONITOR or MCON.
void AgwRadio::configure() {
    if (!engine_.isUp())
        return;
    std::string call = myCall();
    // A changed MYCALL first unregisters the old call with 'x', sent from that old call; an empty
    // MYCALL leaves nothing registered.
    if (call != registered_) {
        if (!registered_.empty())
            sendToEngineFrom(registered_, 'x', {}, {});
        registered_ = call;
        if (!call.empty())
            sendToEngine('X', {});
    }
    updateMonitor();
}

void AgwRadio::updateMonitor() {
    if (!engine_.isUp())
        return;
    // MONITOR applies while no link exists, and MCON in every other link state, including
    // connecting.
    int level = params_.number(state_ == LinkState::Disconnected ? "MONITOR" : "MCON");
    // The engine's 'm' switches monitoring over, on or off.
    if ((level > 0) != monitoring_) {
        monitoring_ = !monitoring_;
        sendToEngine('m', {});
    }
}

void AgwRadio::onFrame(const AgwFrame& frame) {
    // For C, d and D, a frame whose call does not normalize is ignored.
    auto from = NormalizeCall(frame.callFrom);
    switch (frame.kind) {
    case 'X':
        // An X answer whose first data byte is 0 is taken as a refusal.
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

void AgwRadio::sendUnproto(const CallPath& to, const std::string& text) {
    // Nothing goes out while the engine is down or the text is empty; a path with digipeaters uses
    // V, with the digi list in front of the text.
    if (!engine_.isUp() || text.empty())
        return;
    if (to.via.empty())
        sendToEngine('M', to.call, text);
    else
        sendToEngine('V', to.call, AgwDigiList(to.via) + text);
}

void AgwRadio::onMonitored(const AgwFrame& frame) {
    // Our own frames ('T') only with MXMIT, as the TNC shows what it sends.
    if (frame.kind == 'T' && !params_.on("MXMIT"))
        return;
    // Text that does not parse is dropped silently; flow-control characters are stripped from the
    // information before it is passed on.
    auto heard = ParseAgwMonitor(frame.data);
    if (!heard)
        return;
    heard->text = WithoutFlowControl(heard->text);
    events_.heard(*heard);
}
