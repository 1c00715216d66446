// tnc-sim: a command-mode packet TNC of the AEA PK-88 family, simulated on a
// terminal line, for trying and testing the terminal program without a radio.
#include "agw_radio.h"
#include "command_table.h"
#include "event_loop.h"
#include "message_store.h"
#include "options.h"
#include "param_table.h"
#include "params.h"
#include "serial_line.h"
#include "state_file.h"
#include "station.h"
#include "text_util.h"
#include "tnc.h"
#include "tnc_clock.h"

#include <csignal>
#include <iostream>
#include <unistd.h>

namespace {

// Answers the get option without starting the TNC. LASTMSG prints the newest stored message text,
// DAYTIME prints the saved clock, and any other name prints the saved parameter value; an unknown
// name exits with 2.
int printValue(const Options& options) {
    const std::string& name = *options.get;
    if (EqualsNoCase(name, "LASTMSG")) {
        MessageStore store(MessageStore::PathBeside(options.statePath));
        if (auto message = store.last())
            for (const auto& line : message->lines)
                std::cout << line << "\n";
        return 0;
    }
    Params params;
    TncClock clock;
    std::vector<std::string> warnings;
    // Warnings from loading go to stderr, but they do not stop the lookup.
    LoadState(options.statePath, params, clock, warnings);
    for (const auto& w : warnings)
        std::cerr << "tnc-sim: " << w << "\n";
    // DAYTIME is looked up through the command table, so the same words the TNC accepts for it
    // apply here.
    if (FindCommand(name) == Command::Daytime) {
        std::cout << (clock.isSet() ? clock.show() : "?clock not set") << "\n";
        return 0;
    }
    const ParamDef* def = FindParam(name);
    if (!def) {
        std::cerr << "tnc-sim: no parameter named " << name << "\n";
        return 2;
    }
    std::cout << params.get(*def) << "\n";
    return 0;
}

int runTnc(const Options& options) {
    // A copy of the line's other end inherited from whoever started us would
    // keep the line from ever hanging up.
    closefrom(3);
    // With SIGPIPE ignored, a write to a closed terminal line fails with an error instead of
    // killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    EventLoop loop;
    loop.quitOnSignals();
    SerialLine line(loop, options.baud);
    std::string error;
    if (!line.open(options.linePath, error)) {
        std::cerr << "tnc-sim: " << error << "\n";
        return 1;
    }
    // A hang-up on the line ends the run, just as a signal does.
    line.onHangup([&loop] { loop.quit(); });
    // makeRadio stays empty without the AGW option. The lambda captures options and loop by
    // reference, and both outlive tnc.
    Tnc::RadioMaker makeRadio;
    if (options.agw)
        makeRadio = [&](const Params& params) {
            AgwRadio::Timing timing;
            timing.retry = std::chrono::milliseconds(options.agwRetryMs);
            return std::make_unique<AgwRadio>(loop, params, *options.agw, timing);
        };
    Tnc tnc(loop, line, Tnc::Config{options.statePath, options.monitorIntervalMs}, makeRadio);
    line.onRead([&tnc](std::string_view bytes) { tnc.input(bytes); });
    tnc.powerOn();
    loop.run();
    line.takeWaitingInput();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    // Bad options print the error and the usage and exit with 2, the same code as an unknown
    // parameter name.
    if (!ParseOptions(argc, argv, options, error)) {
        std::cerr << "tnc-sim: " << error << "\n\n" << Usage();
        return 2;
    }
    if (options.help) {
        std::cout << Usage() << "\nSimulated stations:\n";
        for (const auto& station : StationRoster())
            std::cout << "  " << station << "\n";
        return 0;
    }
    // The get option answers from the state file and never opens the line.
    if (options.get)
        return printValue(options);
    return runTnc(options);
}
