#pragma once
#include "event_loop.h"
#include "link.h"
#include "message_store.h"
#include "monitor.h"
#include "params.h"
#include "radio.h"

// The simulated channel: the stations of station.h at the end of a link,
// and a scripted stream of frames heard.
class SimulatedRadio : public Radio {
public:
    SimulatedRadio(EventLoop& loop, const Params& params, const std::string& statePath,
                   int monitorIntervalMs);

    void start() override;
    void connect(const std::string& call, const std::vector<std::string>& via) override;
    void send(std::string data) override;
    // Nobody on the simulated channel answers an unproto frame.
    void sendUnproto(const CallPath&, const std::string&) override {}
    void clearTransmit() override { link_.clearTransmit(); }
    void disconnect() override { link_.disconnect(); }
    void drop() override { link_.drop(); }
    LinkState state() const override { return link_.state(); }
    const std::string& peer() const override { return link_.peer(); }

private:
    void scheduleTraffic();
    int monitorLevel() const;

    EventLoop& loop_;
    const Params& params_;
    int monitorIntervalMs_;
    Link link_;
    MessageStore store_;
    MonitorTraffic traffic_;
};
