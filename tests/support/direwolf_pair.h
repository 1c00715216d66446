#pragma once
// Two soundcard TNCs (direwolf, 1200-baud AFSK) on one simulated channel, with
// no sound hardware and no privileges: each transmits into a FIFO through an
// ALSA "file" PCM declared in the .asoundrc of a HOME of its own, and an
// audio-relay per direction plays that audio into the other's standard input
// at the sound card's pace. Each takes AGW clients on a free TCP port.
#include "support/output_watch.h"

#include <memory>
#include <string>
#include <sys/types.h>

class DirewolfPair {
public:
    // The link's timing and frame sizes, set rather than left to direwolf's
    // defaults so that a benchmark knows what the channel can carry.
    struct Air {
        static constexpr int Baud = 1200;
        static constexpr int TxDelay = 30; // tens of milliseconds of flags before a frame
        static constexpr int TxTail = 10;  // and after the last
        static constexpr int Paclen = 256;
        static constexpr int MaxFrame = 4;  // frames a transmission, AX.25 2.0 (modulo 8)
        static constexpr int EMaxFrame = 8; // and 2.2 (modulo 128), which two direwolfs agree on
    };

    struct Station {
        std::string call;
        int agwPort = 0;
        std::string home;
        std::unique_ptr<OutputWatch> output;
    };

    // Starts both and waits until both take AGW clients; throws, with what
    // they printed, when they do not.
    explicit DirewolfPair(const std::string& callA = "N0AAA", const std::string& callB = "N0BBB");
    // Ends every process of the pair and removes their folders.
    ~DirewolfPair();
    DirewolfPair(const DirewolfPair&) = delete;
    DirewolfPair& operator=(const DirewolfPair&) = delete;

    // What both stations printed, for a failing test's message.
    std::string Output() const;

    Station a;
    Station b;

private:
    void Spawn(const char* const* argv, int in, int out, const Station* station);
    void Stop();

    pid_t group_ = 0;
    pid_t children_[4] = {};
    int nChildren_ = 0;
};
