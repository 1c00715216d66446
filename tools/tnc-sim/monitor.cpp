/*
 * Produces simulated monitor traffic. A fixed script of frames is built once and replayed in a
 * loop, and next skips frames above the current monitor level. FormatFrame renders a frame as the
 * header and text lines to show. nextInterval spreads the gaps around a base interval with a small
 * pseudo-random generator.
 */
#include "monitor.h"

#include <array>
#include <cstdio>

namespace {

MonitorFrame ui(std::string from, std::string to, std::string text,
                std::vector<std::string> digis = {}) {
    MonitorFrame f;
    f.from = std::move(from);
    f.to = std::move(to);
    f.digis = std::move(digis);
    // repeatedBy is the index of the last digipeater that repeated the frame. It is -1 when there
    // are no digipeaters, and then the sender gets the asterisk instead.
    f.repeatedBy = static_cast<int>(f.digis.size()) - 1;
    f.type = "UI";
    f.text = std::move(text);
    return f;
}

MonitorFrame info(std::string from, std::string to, int ns, int nr, std::string text) {
    MonitorFrame f;
    f.from = std::move(from);
    f.to = std::move(to);
    f.type = "I";
    f.ns = ns;
    f.nr = nr;
    f.text = std::move(text);
    return f;
}

MonitorFrame control(std::string from, std::string to, std::string type, bool command,
                     bool pollFinal, int nr = 0) {
    MonitorFrame f;
    f.from = std::move(from);
    f.to = std::move(to);
    f.type = std::move(type);
    f.command = command;
    f.pollFinal = pollFinal;
    f.nr = nr;
    return f;
}

// The script plays a conversation between two stations, with beacons, mail notices and refused
// connects mixed in, and it includes frames of every level from 1 to 5.
std::vector<MonitorFrame> makeScript() {
    return {
        ui("W2JUP", "TESTER", "Testing the new vertical, please report my signal. 73 Jim"),
        ui("N0BBS", "MAIL", "Mail for: KA2DEW W2JUP"),
        control("K1ABC", "W9XYZ", "C", true, true),
        control("W9XYZ", "K1ABC", "UA", false, true),
        info("K1ABC", "W9XYZ", 0, 0, "Good evening Bob, how is the weather in Chicago?"),
        control("W9XYZ", "K1ABC", "RR", false, false, 1),
        info("W9XYZ", "K1ABC", 0, 1, "Cold and windy, 20 degrees. How is Boston tonight?"),
        control("K1ABC", "W9XYZ", "RR", false, false, 1),
        ui("KA2DEW", "BEACON", "Dave in Hudson NY, connect for a chat", {"RELAY"}),
        info("K1ABC", "W9XYZ", 1, 1, "Snowing lightly here. Time for dinner, 73 Bob."),
        control("W9XYZ", "K1ABC", "RNR", false, false, 2),
        ui("WB2OSZ", "ID", "WB2OSZ/R WIDE/D", {"WIDE"}),
        control("W9XYZ", "K1ABC", "RR", false, false, 2),
        control("K1ABC", "W9XYZ", "D", true, true),
        control("W9XYZ", "K1ABC", "UA", false, true),
        control("N9GHI", "KA2DEW", "C", true, true),
        control("KA2DEW", "N9GHI", "DM", false, true),
        control("KA2DEW", "W2JUP", "RJ", false, false, 3),
        control("W2JUP", "KA2DEW", "FRMR", false, false),
        ui("N0BBS", "FBB", "N0BBS BBS in Kansas City, 3 messages. Connect N0BBS",
           {"RELAY", "WIDE"}),
    };
}

const std::vector<MonitorFrame>& script() {
    static const std::vector<MonitorFrame> frames = makeScript();
    return frames;
}

std::string path(const MonitorFrame& f, bool showDigis) {
    // With MRPT on, the last frame shows as N0BBS>RELAY>WIDE*>FBB; with MRPT off, it shows as
    // N0BBS>FBB.
    std::string out = f.from + (f.repeatedBy < 0 ? "*" : "");
    if (showDigis)
        for (size_t i = 0; i < f.digis.size(); ++i)
            out += ">" + f.digis[i] + (static_cast<int>(i) == f.repeatedBy ? "*" : "");
    return out + ">" + f.to;
}

// Level 6 adds sequence numbers, poll/final and the PID.
std::string details(const MonitorFrame& f) {
    std::string out;
    if (f.type == "I")
        out += " R" + std::to_string(f.nr) + " S" + std::to_string(f.ns);
    else if (f.type == "RR" || f.type == "RNR" || f.type == "RJ")
        out += " R" + std::to_string(f.nr);
    if (f.pollFinal)
        out += f.command ? " P" : " F";
    if (f.type == "I" || f.type == "UI")
        out += " PID F0";
    return out;
}

std::string stamp(const Params& params, const TncClock& clock) {
    // Empty when MSTAMP is off. Otherwise it is the time followed by a blank, preceded by the date
    // when DAYSTAMP is on and the clock gives one.
    if (!params.on("MSTAMP"))
        return {};
    std::string date = params.on("DAYSTAMP") ? clock.dateStamp() : std::string();
    return (date.empty() ? "" : date + " ") + clock.timeStamp() + " ";
}

} // namespace

int MonitorLevelOf(const std::string& type) {
    if (type == "UI")
        return 1;
    if (type == "I")
        return 2;
    if (type == "C" || type == "D")
        return 3;
    if (type == "UA" || type == "DM")
        return 4;
    return 5;
}

MonitorLines FormatFrame(const MonitorFrame& frame, const Params& params, const TncClock& clock,
                         int level) {
    std::string header = stamp(params, clock) + path(frame, params.on("MRPT")) + " <" + frame.type +
                         (level >= 6 ? details(frame) : "") + ">";
    // A frame without text is a single CR-ended line. Otherwise the header ends in a colon, and
    // with HEADERLN on it also ends in CR, so the text starts its own line.
    if (frame.text.empty())
        return {header + "\r", {}};
    header += ":";
    if (params.on("HEADERLN"))
        header += "\r";
    return {header, frame.text + "\r"};
}

std::optional<MonitorFrame> MonitorTraffic::next(int level) {
    const auto& frames = script();
    // Tries each frame at most once, starting from the current position, so a level too low for
    // any frame, such as 0, gives nullopt instead of looping forever.
    for (size_t tried = 0; tried < frames.size(); ++tried) {
        const MonitorFrame& f = frames[position_];
        position_ = (position_ + 1) % frames.size();
        if (MonitorLevelOf(f.type) <= level)
            return f;
    }
    return std::nullopt;
}

std::chrono::milliseconds MonitorTraffic::nextInterval(int baseMs) {
    // A linear congruential step. The bits from 16 up give a percent from 50 to 150, so a base of
    // 2000 ms yields 1000 to 3000 ms.
    seed_ = seed_ * 1103515245u + 12345u;
    unsigned percent = 50 + (seed_ >> 16) % 101;
    return std::chrono::milliseconds(static_cast<long long>(baseMs) * percent / 100);
}
