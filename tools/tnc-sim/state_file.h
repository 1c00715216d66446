#pragma once
#include "params.h"
#include "tnc_clock.h"

#include <string>
#include <vector>

// The TNC's battery-backed memory: a plain text file, one "NAME value" line
// per parameter, plus the clock's offset while it is set.

// $XDG_CONFIG_HOME/corvel31/tnc-sim.state (XDG default ~/.config).
std::string DefaultStatePath();

// Reads path into params and clock. A missing file leaves the defaults;
// lines that cannot be used are skipped and described in warnings.
void LoadState(const std::string& path, Params& params, TncClock& clock,
               std::vector<std::string>& warnings);

// Writes everything with one atomic replace (temporary file, then rename).
bool SaveState(const std::string& path, const Params& params, const TncClock& clock,
               std::string& error);

// Writes text to path atomically, creating the folder when needed.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);
