#pragma once
#include "monitor.h"

#include <optional>
#include <string_view>

// A frame the engine reports while monitoring is on ('U', 'I', 'S' and 'T'
// frames) comes as text:
//   " 1:Fm W2JUP To CQ Via WIDE1-1*,RELAY <UI pid=F0 Len=5 >[20:15:01]\rHello\r\r"
// Returns it as the TNC's own monitor shows frames, or nullopt when the text
// is not of that shape (never trusted further than it checks out).
std::optional<MonitorFrame> ParseAgwMonitor(std::string_view text);
