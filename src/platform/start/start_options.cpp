/*
 * Handles what is done before Qt starts: the first of --help, --version or --list-ports prints its
 * text and gives an exit status; otherwise a missing display ends the program with one line on
 * standard error.
 */
#include "platform/start/start_options.h"
#include "platform/devices/serial_devices.h"
#include "platform/start/display_check.h"
#include "platform/start/port_listing.h"
#include "platform/start/usage.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    // The exit status depends on whether flushing standard output succeeds.
    return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

// The first of the terminal's options among the arguments.
std::optional<int> AnswerOption(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            return Print(UsageText());
        if (arg == "--version")
            return Print(VersionText());
        if (arg == "--list-ports")
            return Print(PortListing(SerialDevicesPresent()));
    }
    return std::nullopt;
}

} // namespace

std::optional<int> AnswerBeforeQtStarts(int argc, char** argv) {
    // argv[0], the program's name, is left out of the arguments.
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (const auto answered = AnswerOption(args))
        return answered;
    if (!HasDisplay(args, [](const char* name) { return std::getenv(name); })) {
        std::fputs(NoDisplayLine().c_str(), stderr);
        return EXIT_FAILURE;
    }
    return std::nullopt;
}
