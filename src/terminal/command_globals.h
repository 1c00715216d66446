#pragma once
// Handles of the command line dialog and its field; 0 while it is closed.
// The receive path gives the field the focus after the TNC's prompt.
#include "platform/wintypes.h"

extern HWND hwndCommandWindow;
extern HWND hwndCommandEdit;
