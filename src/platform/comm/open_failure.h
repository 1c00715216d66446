#pragma once
// Why a port could not be opened: the IE_* code and a sentence for the user.
#include <string>

struct OpenFailure {
    int code = 0;
    std::string text;
};

// "<path>: <reason> — <hint>", the hint telling what to do where one helps
// (the group to join for a device we may not open, where to name a device
// that is missing).
std::string DescribeOpenError(const std::string& path, int err, const std::string& portName);
