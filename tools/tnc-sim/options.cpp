/*
 * Turns the command line and one environment variable into an Options record, or into a one-line
 * reason for refusing them. ParseOptions reads TNC_SIM_MONITOR_INTERVAL first, so a
 * --monitor-interval given later on the command line overrides it. Each argument is then split
 * into a name and a value by takeValue and handed to applyOption, which checks numbers through
 * parseCount. After the loop it fills in the default state path and requires --line unless --help
 * or --get was given. Usage returns the matching help text.
 */
#include "options.h"

#include "param_value.h"
#include "state_file.h"

#include <cstdlib>
#include <string_view>

namespace {

// Only plain decimal counts are accepted here: ParseNumber would also take $hex, so a leading $ is
// refused, and the 10,000,000 cap keeps the value well inside int before the cast. ParseNumber
// takes no sign, so negatives fail. Zero passes, and callers that need a positive value check that
// themselves. On failure out is left unchanged.
bool parseCount(std::string_view text, int& out) {
    auto n = ParseNumber(text);
    if (!n || text.starts_with('$') || *n > 10'000'000)
        return false;
    out = static_cast<int>(*n);
    return true;
}

// "--name value" or "--name=value".
bool takeValue(int argc, char** argv, int& i, std::string_view arg, std::string& value) {
    // With an '=' the value is everything after the first one, so "--baud=" gives an empty value
    // and succeeds. Otherwise the next argv entry is taken whatever it looks like, and i is
    // advanced so the caller's loop skips it; "--line --baud" sets the line path to "--baud".
    if (auto eq = arg.find('='); eq != std::string_view::npos) {
        value = arg.substr(eq + 1);
        return true;
    }
    if (i + 1 >= argc)
        return false;
    value = argv[++i];
    return true;
}

// Names are matched exactly, with no abbreviations; name is the part before any '=', so
// "--baud=9600" arrives here as "--baud".
bool applyOption(std::string_view name, const std::string& value, Options& o, std::string& error) {
    if (name == "--line")
        o.linePath = value;
    else if (name == "--state")
        o.statePath = value;
    else if (name == "--get")
        o.get = value;
    else if (name == "--baud") {
        // parseCount has already stored the value when it succeeds, so a 0 lands in o.baud before
        // this check refuses it; the whole parse fails anyway. "--baud=$4B0" is refused even
        // though it is 1200.
        if (!parseCount(value, o.baud) || o.baud < 1) {
            error = "--baud needs a positive number, not \"" + value + "\"";
            return false;
        }
    } else if (name == "--monitor-interval") {
        // Zero is allowed here and turns monitored traffic off.
        if (!parseCount(value, o.monitorIntervalMs)) {
            error = "--monitor-interval needs milliseconds (0: off), not \"" + value + "\"";
            return false;
        }
    } else if (name == "--agw") {
        // Parsed into a local first, so a bad endpoint leaves o.agw as it was; ParseAgwEndpoint
        // writes the reason into error itself.
        AgwEndpoint endpoint;
        if (!ParseAgwEndpoint(value, endpoint, error))
            return false;
        o.agw = endpoint;
    } else if (name == "--agw-retry") {
        if (!parseCount(value, o.agwRetryMs) || o.agwRetryMs < 1) {
            error = "--agw-retry needs a positive number of milliseconds, not \"" + value + "\"";
            return false;
        }
    } else {
        error = "unknown option " + std::string(name);
        return false;
    }
    return true;
}

} // namespace

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    // An empty variable counts as unset. Reading it before the arguments lets the command line
    // win.
    if (const char* env = std::getenv("TNC_SIM_MONITOR_INTERVAL"); env && *env) {
        if (!parseCount(env, o.monitorIntervalMs)) {
            error = "TNC_SIM_MONITOR_INTERVAL needs milliseconds, not \"" + std::string(env) + "\"";
            return false;
        }
    }
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // --help does not end parsing, so a later bad argument is still reported as an error.
        if (arg == "--help" || arg == "-h") {
            o.help = true;
            continue;
        }
        // When there is no '=', find returns npos and the whole argument is the name.
        std::string_view name = arg.substr(0, arg.find('='));
        std::string value;
        // A bare word is refused as unexpected; a "--" option with nothing after it is refused as
        // needing a value.
        if (!arg.starts_with("--") || !takeValue(argc, argv, i, arg, value)) {
            error = arg.starts_with("--") ? std::string(arg) + " needs a value"
                                          : "unexpected argument " + std::string(arg);
            return false;
        }
        if (!applyOption(name, value, o, error))
            return false;
    }
    // Filled in after the loop so that --get also reads the default state file.
    if (o.statePath.empty())
        o.statePath = DefaultStatePath();
    // Only --help or --get makes --line optional; "--state X" alone is refused.
    if (!o.help && !o.get && o.linePath.empty()) {
        error = "--line PATH is needed (or --get NAME, or --help)";
        return false;
    }
    return true;
}

std::string Usage() {
    return "Usage:\n"
           "  tnc-sim --line PATH [--state FILE] [--baud N] [--monitor-interval MS]\n"
           "          [--agw HOST:PORT [--agw-retry MS]]\n"
           "  tnc-sim [--state FILE] --get NAME\n"
           "  tnc-sim --help\n"
           "\n"
           "Simulates an AEA PK-88 packet controller on the terminal line PATH (a\n"
           "pseudo-terminal or a serial device) until the line hangs up or the\n"
           "program is told to stop (SIGTERM, SIGINT).\n"
           "\n"
           "  --line PATH             the TNC's terminal port\n"
           "  --state FILE            where the parameters are kept (default\n"
           "                          $XDG_CONFIG_HOME/corvel31/tnc-sim.state);\n"
           "                          messages sent to the BBS go beside it (.messages)\n"
           "  --baud N                send no faster than N baud (10 bits a character)\n"
           "  --monitor-interval MS   about how often a monitored frame is heard\n"
           "                          (default 5000, or $TNC_SIM_MONITOR_INTERVAL; 0: never)\n"
           "  --agw HOST:PORT         the radio side is the AGW engine there (direwolf:\n"
           "                          localhost:8000), radio port 0, instead of the\n"
           "                          simulated stations\n"
           "  --agw-retry MS          how often an engine that cannot be reached is\n"
           "                          tried again (default 3000)\n"
           "  --get NAME              print a parameter's value (any abbreviation),\n"
           "                          DAYTIME for the clock, LASTMSG for the text of the\n"
           "                          last message the BBS stored; then exit\n";
}
