/*
 * Decides whether Qt can show a window: a non-empty X11, Wayland or Qt platform variable counts,
 * and so does a platform or display option on the command line.
 */
#include "platform/start/display_check.h"

#include <algorithm>

namespace {

bool IsSet(const EnvironmentLookup& environment, const char* name) {
    const char* value = environment(name);
    // An empty value counts as unset, so DISPLAY="" gives no display.
    return value && *value;
}

// Qt takes its options with one dash or two, each followed by its value.
bool NamesQtOutput(const std::vector<std::string>& args) {
    // The last argument is skipped because an option there has no value after it; an empty list
    // stays empty.
    const auto last = args.empty() ? args.end() : args.end() - 1;
    return std::any_of(args.begin(), last, [](const std::string& arg) {
        return arg == "-platform" || arg == "--platform" || arg == "-display" || arg == "--display";
    });
}

} // namespace

bool HasDisplay(const std::vector<std::string>& args, const EnvironmentLookup& environment) {
    return IsSet(environment, "DISPLAY") || IsSet(environment, "WAYLAND_DISPLAY") ||
           IsSet(environment, "QT_QPA_PLATFORM") || NamesQtOutput(args);
}

std::string NoDisplayLine() {
    return "corvel31: no display to show the window on (DISPLAY and WAYLAND_DISPLAY are not "
           "set); run it with -platform vnc and connect a VNC viewer to port 5900, or in a "
           "virtual display: xvfb-run corvel31 PORT\n";
}
