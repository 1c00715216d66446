#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a Ctrl-C in the terminal) become a
// call on the event loop, so the program can end through its normal
// shut-down instead of dying with its settings unsaved.
#include <functional>

// Installs the handlers; onSignal runs on the event loop, once per signal.
// Needs a Qt application object.
void CatchTerminationSignals(std::function<void()> onSignal);
