#pragma once
#include "agw_connection.h"

#include <optional>
#include <string>

// The command line:
//   tnc-sim --line PATH [--state FILE] [--baud N] [--monitor-interval MS]
//           [--agw HOST:PORT [--agw-retry MS]]
//   tnc-sim [--state FILE] --get NAME
//   tnc-sim --help
struct Options {
    std::string linePath;
    std::string statePath;
    int baud = 0;
    int monitorIntervalMs = 5000;
    // The radio side: an AGW engine instead of the simulated stations.
    std::optional<AgwEndpoint> agw;
    int agwRetryMs = 3000;
    std::optional<std::string> get;
    bool help = false;
};

// Fills options from argv and the environment (TNC_SIM_MONITOR_INTERVAL);
// on a mistake returns false with the reason in error.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);

std::string Usage();
