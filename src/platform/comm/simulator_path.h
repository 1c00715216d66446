#pragma once
// Where the bundled TNC simulator, tnc-sim, is.
#include <optional>
#include <string>

// $CORVEL_TNC_SIM when set (the executable, or a folder holding tnc-sim);
// otherwise tnc-sim next to the running program, then on PATH. nullopt,
// with the reason in why, when none is found.
std::optional<std::string> FindSimulator(std::string& why);
