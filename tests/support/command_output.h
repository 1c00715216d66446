#pragma once
#include <string>

// What a shell command prints on its standard output (e.g. "tnc-sim --get").
std::string CommandOutput(const std::string& command);
