#pragma once
// The system profile a first run writes, so that a new user finds where the
// TNC's port is set and which serial devices there are.
#include "platform/wintypes.h"
#include <string>

// With no system.ini in the configuration folder, writes one holding the
// built-in defaults and comments on mapping a port, listing the serial
// devices present by their links in /dev/serial/by-id. An existing file (or
// anything else of that name) is left as it is. TRUE when it was written now.
BOOL CreateSystemProfile();

// That file's text, listing the links found in byIdFolder.
std::string FirstSystemProfileText(const std::string& byIdFolder);
