#pragma once
#include "params.h"
#include "tnc_clock.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One frame heard on the channel.
struct MonitorFrame {
    std::string from, to;
    std::vector<std::string> digis;
    int repeatedBy = -1; // index of the digipeater heard; -1: the source was heard directly
    std::string type;    // UI, I, C, D, UA, DM, RR, RNR, RJ, FRMR
    std::string text;    // the information field of UI and I frames
    int nr = 0, ns = 0;
    bool pollFinal = false;
    bool command = true;
};

// The lowest MONITOR level that shows frames of this type (1 UI ... 5 RR).
int MonitorLevelOf(const std::string& type);

// The header line and information text as the TNC shows them, following
// MONITOR level 6 details, MRPT, MSTAMP, DAYSTAMP and HEADERLN. Both parts
// end in CR where a line ends.
struct MonitorLines {
    std::string header;
    std::string info;
};
MonitorLines FormatFrame(const MonitorFrame& frame, const Params& params, const TncClock& clock,
                         int level);

// A small, repeating and reproducible picture of a busy channel: beacons,
// a mailbox announcing mail, and two stations in a contact.
class MonitorTraffic {
public:
    // The next frame that a monitor level lets through; nullopt at level 0.
    std::optional<MonitorFrame> next(int level);
    // Half to one and a half times base, in a fixed pseudo-random pattern.
    std::chrono::milliseconds nextInterval(int baseMs);

private:
    size_t position_ = 0;
    std::uint32_t seed_ = 88;
};
