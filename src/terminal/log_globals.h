#pragma once
// The receive log's edit permission, shared by every part that edits the log.
#include <cstdint>

// 1 only while the program itself deletes or inserts text in the log: set it
// just before and clear it just after. While it is 0, characters typed into
// the log are refused.
extern std::int16_t LogWriteOK;
