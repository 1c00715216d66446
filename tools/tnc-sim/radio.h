#pragma once
#include "call_path.h"
#include "monitor.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

enum class LinkState { Disconnected, Connecting, Connected, Disconnecting };

// The TNC's radio side: one connected-mode link, unproto frames out, frames
// heard. The simulated stations are one; a real AX.25 engine is another. The
// TNC's command interpreter talks only to this.
class Radio {
public:
    struct Events {
        std::function<void(const std::string& call)> connected;
        std::function<void(const std::string& call)> retriesExceeded;
        std::function<void(const std::string& call)> busy;
        std::function<void(const std::string& call)> disconnected;
        // Connected data from the peer; a line ends in CR.
        std::function<void(const std::string& text)> received;
        std::function<void(const MonitorFrame& frame)> heard;
        // A line of the radio side's own (the engine lost or back), for the terminal.
        std::function<void(const std::string& line)> notice;
        // True while the radio cannot take more from the terminal; false when it can again.
        std::function<void(bool hold)> holdTerminal;
    };

    virtual ~Radio() = default;
    void setEvents(Events events) { events_ = std::move(events); }

    // After the TNC has signed on.
    virtual void start() {}
    // A parameter changed (MYCALL, MONITOR, ...).
    virtual void configure() {}

    virtual void connect(const std::string& call, const std::vector<std::string>& via) = 0;
    // Connected data typed in converse or transparent mode; goes out in order.
    virtual void send(std::string data) = 0;
    // A UI frame from MYCALL along `to`: an unproto line or a beacon.
    virtual void sendUnproto(const CallPath& to, const std::string& text) = 0;
    // TCLEAR: what has not gone out yet is dropped.
    virtual void clearTransmit() = 0;
    // Sends what is queued, then ends the link.
    virtual void disconnect() = 0;
    // The TNC restarted: the link is gone without a word.
    virtual void drop() = 0;

    virtual LinkState state() const = 0;
    virtual const std::string& peer() const = 0;
    virtual std::size_t maxDigipeaters() const { return 8; }

protected:
    Events events_;
};
