#pragma once
// The TNC port, shared by the port opening, the receive path and every part
// that writes to the TNC.
#include <cstdint>

// Port name from the command line, "COM1" to "COM4"; empty when none was given.
extern char TncComPort[20];
// Id of the open TNC port: >= 0 while it is open, negative otherwise.
extern std::int16_t idCommDev;
