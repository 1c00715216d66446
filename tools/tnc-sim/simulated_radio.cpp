/*
 * Provides the Radio with no real channel: connected mode goes to a Link that talks to a station
 * built by MakeStation, and monitored frames come from MonitorTraffic on a timer. The Link's
 * callbacks forward to events_ when they fire rather than when they are built, so setEvents may
 * come after construction. Messages go to a store kept beside the state file.
 */
#include "simulated_radio.h"

#include "station.h"

SimulatedRadio::SimulatedRadio(EventLoop& loop, const Params& params, const std::string& statePath,
                               int monitorIntervalMs)
    : loop_(loop), params_(params), monitorIntervalMs_(monitorIntervalMs),
      link_(loop, Link::Events{
                      [this](const std::string& call) { events_.connected(call); },
                      [this](const std::string& call) { events_.retriesExceeded(call); },
                      [this](const std::string& call) { events_.disconnected(call); },
                      [this](const std::string& text) { events_.received(text); },
                  }),
      store_(MessageStore::PathBeside(statePath)) {}

void SimulatedRadio::start() {
    scheduleTraffic();
}

// The digipeaters make no difference on this channel.
void SimulatedRadio::connect(const std::string& call, const std::vector<std::string>&) {
    // The station gets MYCALL and the message store; RETRY is read at each connect, so a change
    // applies to the next link.
    StationContext context{params_.get("MYCALL"), &store_};
    link_.connect(call, MakeStation(call, context), params_.number("RETRY"));
}

// The stations take lines; the CR that ends a packet is not part of one.
void SimulatedRadio::send(std::string data) {
    // Only one trailing CR is removed.
    if (data.ends_with('\r'))
        data.pop_back();
    link_.send(std::move(data));
}

// MONITOR applies while no link is up, and MCON during any other link state.
int SimulatedRadio::monitorLevel() const {
    return params_.number(link_.state() == LinkState::Disconnected ? "MONITOR" : "MCON");
}

// Each tick schedules the next one, so traffic runs on until the loop stops; an interval of 0 or
// less never starts it. The level is read at each tick, so a MONITOR change applies to the next
// frame. At level 0 nothing is reported, but the timer keeps running.
void SimulatedRadio::scheduleTraffic() {
    if (monitorIntervalMs_ <= 0)
        return;
    loop_.after(traffic_.nextInterval(monitorIntervalMs_), [this] {
        if (auto frame = traffic_.next(monitorLevel()))
            events_.heard(*frame);
        scheduleTraffic();
    });
}
