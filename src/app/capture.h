#pragma once
// Disk capture file and printer port of the received text.
#include <cstdint>

// Capture file: 0 none, -1 the last creation failed, otherwise open.
extern std::int16_t LogFileHandle;
// Printer port id: -1 while printing is off.
extern std::int16_t idPrinter;
