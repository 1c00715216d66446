/*
 * Runs the simulator as a child process on the slave side of a pty and reads its output from the
 * master into pending_. expect consumes pending_ up to and including the wanted text, collect
 * empties it, and leftovers carry over to the next call. get starts a second, short-lived
 * simulator on the same state file to read one value back.
 */
#include "sim_fixture.h"

#include <chrono>
#include <cstdio>
#include <limits>

// start waits for exactly this text, so anything the simulator prints at start must match it byte
// for byte.
const std::string SimFixture::kSignOn =
    "\r\n\r\n\r\n\x11"
    "AEA PK-88 Packet Controller\r\n"
    "AX.25 Level 2 Version 2.0\r\n"
    "Copyright (C) 1986-1991 by Advanced Electronic Applications, Inc.\r\n"
    "Release 23.AUG.91 *\r\n"
    "\r\n"
    "cmd:";

// CR and LF become \r and \n. Any other byte below 0x20 or from 0x7f up becomes a hex escape, so
// 0x03 prints as \x03.
std::string Printable(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else
            out += static_cast<char>(c);
    }
    return out;
}

void SimFixture::start(std::vector<std::string> extra) {
    std::vector<std::string> args{"--line",   pty_.slavePath(),     "--state",
                                  statePath_, "--monitor-interval", "0"};
    // extra goes after the defaults, so a test that passes --monitor-interval gives it a second
    // time, later on the command line.
    args.insert(args.end(), extra.begin(), extra.end());
    sim_ = std::make_unique<SimProcess>(args);
    expect(kSignOn);
}

std::string SimFixture::expect(const std::string& text, int timeoutMs) {
    using clock = std::chrono::steady_clock;
    auto deadline = clock::now() + std::chrono::milliseconds(timeoutMs);
    // The whole buffer is searched on each pass. Each read waits at most 200 ms, so the deadline
    // is checked often.
    while (pending_.find(text) == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now());
        if (left.count() <= 0) {
            ADD_FAILURE() << "expected \"" << Printable(text) << "\", got \"" << Printable(pending_)
                          << "\"";
            // On a timeout, everything received is handed back and pending_ is emptied, so the
            // next expect starts fresh.
            return std::exchange(pending_, {});
        }
        pending_ += pty_.readAvailable(static_cast<int>(std::min<long>(left.count(), 200)), 5);
    }
    // For pending_ "abc\r\ncmd:xy" and text "cmd:", the caller gets "abc\r\ncmd:" and "xy" stays
    // behind.
    size_t end = pending_.find(text) + text.size();
    std::string got = pending_.substr(0, end);
    pending_.erase(0, end);
    return got;
}

std::string SimFixture::command(const std::string& line) {
    send(line + "\r");
    return expect("cmd:");
}

std::string SimFixture::collect(int ms) {
    // Reads until the time is up, however steadily the bytes come.
    pending_ += pty_.readExactly(std::numeric_limits<size_t>::max() / 2, ms);
    return std::exchange(pending_, {});
}

std::string SimFixture::get(const std::string& name) {
    std::string out = RunSimToEnd({"--state", statePath_, "--get", name});
    // Strips exactly one trailing newline.
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}
