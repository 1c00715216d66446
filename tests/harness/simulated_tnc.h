#pragma once
// The whole program with COM1 on the bundled TNC simulator, whose state file
// the test reads back: what the TNC holds after the program has spoken.
#include "harness/program_run.h"

#include <gtest/gtest.h>
#include <string>

class SimulatedTncTest : public ::testing::Test {
protected:
    SimulatedTncTest();

    // One parameter as the simulator keeps it, with its line end ("PK88\n").
    std::string Get(const std::string& name) const;
    // Waits, the program running, until the simulator holds the value.
    bool Holds(const std::string& name, const std::string& value) const;

    ProgramRun run;
    const std::string state = run.config.path("tnc-sim.state");
};
