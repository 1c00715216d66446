#pragma once
// What a busy channel sends a terminal: monitored frames with time stamps,
// the text of a connected station, a BBS listing, and the TNC's prompt.
#include <cstddef>
#include <string>

// Exactly bytes bytes of TNC output, the same every time.
std::string MakeTncStream(std::size_t bytes);
