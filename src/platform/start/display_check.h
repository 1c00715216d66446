#pragma once
// Whether Qt has somewhere to show the window. Without a display Qt aborts
// with a message about platform plugins that tells a user nothing useful.
#include <functional>
#include <string>
#include <vector>

// The value of an environment variable, or null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// True when X11 or Wayland is there (DISPLAY, WAYLAND_DISPLAY), or the user
// chose Qt's platform or display (QT_QPA_PLATFORM, -platform, -display).
bool HasDisplay(const std::vector<std::string>& args, const EnvironmentLookup& environment);

// The one line that says so, with the two ways to run the program anyway.
std::string NoDisplayLine();
