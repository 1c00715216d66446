/*
 * Points COM1 at the simulator with a state file in the test's config folder, and reads parameters
 * back by running the simulator with --get.
 */
#include "harness/simulated_tnc.h"

#include "support/command_output.h"

SimulatedTncTest::SimulatedTncTest() {
    run.config.write("system.ini", "[devices]\nCOM1=sim --monitor-interval 0 --state " + state +
                                       "\n[ports]\nCOM1:=9600,n,8,1,x\n");
}

std::string SimulatedTncTest::Get(const std::string& name) const {
    return CommandOutput(std::string(TNC_SIM_PATH) + " --state " + state + " --get " + name);
}

bool SimulatedTncTest::Holds(const std::string& name, const std::string& value) const {
    // Get keeps the line end, hence the appended newline; the simulator is asked again until it
    // matches or RunUntil's ten-second default passes.
    return ProgramRun::RunUntil([&] { return Get(name) == value + "\n"; });
}
