#pragma once
// The texts of corvel31 --help and --version.
#include <string>

std::string UsageText();
// "Corvel/3.1 Version 1.0", as the About box says it.
std::string VersionText();
