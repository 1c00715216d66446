#pragma once
#include "sim_process.h"
#include "support/pty_pair.h"
#include "support/temp_config.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A simulator running on a pseudo-terminal whose master the test holds,
// with its state file in a fresh configuration folder.
class SimFixture : public ::testing::Test {
protected:
    // What a TNC says at power-on, RESTART and RESET, with ALFDISP ON.
    static const std::string kSignOn;

    // Starts tnc-sim on the pty (monitored traffic off unless extra says so)
    // and reads its sign-on.
    void start(std::vector<std::string> extra = {});
    void send(const std::string& bytes) { pty_.send(bytes); }
    // Everything received up to and including text; a failure if text has
    // not come within timeoutMs.
    std::string expect(const std::string& text, int timeoutMs = 5000);
    // Sends line and CR; returns the echo and the answer up to the next "cmd:".
    std::string command(const std::string& line);
    // Everything that arrives within the next ms milliseconds.
    std::string collect(int ms);
    // tnc-sim --state <this test's state file> --get name, without the line end.
    std::string get(const std::string& name);

    TempConfig config_;
    PtyPair pty_;
    std::string statePath_ = config_.path("tnc-sim.state");
    std::unique_ptr<SimProcess> sim_;
    std::string pending_;
};

// Control bytes spelled out, for failure messages.
std::string Printable(const std::string& bytes);
