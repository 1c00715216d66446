#pragma once
// Waiting for what the Qt event loop brings, without a fixed sleep.
#include <functional>

// Runs the event loop until done() holds; false after timeoutMs. Between
// looks it sleeps in the event loop (at most a millisecond), never spins.
bool RunEventsUntil(const std::function<bool()>& done, int timeoutMs = 10000);
