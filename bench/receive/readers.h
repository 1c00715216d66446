#pragma once
// Each reader of the same stream, fed through a pseudo-terminal of its own
// and measured from outside: the time until it has everything, the CPU it
// spent and its peak resident memory.
#include <string>

struct Figures {
    bool ok = false;
    double seconds = 0;    // first byte written until the reader holds the last
    double cpuSeconds = 0; // the reader's own CPU for the stream
    double peakMB = 0;     // the reader's peak resident memory
    std::string detail;    // what else the reader told
};

// cat reading the terminal into /dev/null: as fast as the line goes.
Figures MeasureCat(const std::string& stream);
// picocom, a serial terminal, writing what it receives to /dev/null.
Figures MeasurePicocom(const std::string& stream);
// Corvel/3.1 run by this very program (self) with disk capture on; done
// when the capture file holds every byte.
Figures MeasureCorvel(const std::string& self, const std::string& stream);
