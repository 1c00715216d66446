#pragma once
// One start of a program, timed from just before it is started: until its
// first window has been drawn and, when it writes to the line, until the
// first byte arrives there.
#include <optional>
#include <string>
#include <vector>

struct StartTimes {
    double firstFrameMs = 0;
    std::optional<double> firstByteMs; // none when nothing came on the line
};

// Starts argv with the environment extra added, waits for the first frame
// (and for the first byte on lineMaster, when it is not -1), then ends the
// program with SIGTERM. Throws when it fails to show a window in time.
StartTimes TimeOneStart(const std::vector<std::string>& argv,
                        const std::vector<std::string>& extraEnv, int lineMaster);
