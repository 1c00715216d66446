/*
 * Defines the command dialog and field handles, null while it is closed.
 */
#include "terminal/command_globals.h"

HWND hwndCommandWindow = nullptr;
HWND hwndCommandEdit = nullptr;
