#pragma once
// The receive path's buffer and count, shared with the receive log control.
#include <cstdint>

// The largest chunk one read takes from the TNC port.
constexpr int MaxChunk = 500;

// The current received chunk, NUL-terminated at its length; the log control
// inserts it again after trimming itself.
extern char Tnc_Line_Out[510];
// Characters put into the log since it was last cleared (Save As is greyed
// above 32768).
extern std::int32_t cbBytesRead;
