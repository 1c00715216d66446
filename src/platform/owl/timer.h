#pragma once
// Window timers: WM_TIMER reaches the window's handlers through the Qt event
// loop every so many milliseconds until the timer is killed or the window is
// gone. A timer is named by its window and an id of the program's choosing.
#include "platform/owl/messages.h"

// Starts (or restarts with the new interval) the window's timer idEvent.
// Returns idEvent, or 0 for a window that does not exist or an id of 0.
UINT SetTimer(HWND hwnd, UINT idEvent, UINT elapseMs);
// Stops it; no WM_TIMER of it arrives afterwards. FALSE when there was none.
BOOL KillTimer(HWND hwnd, UINT idEvent);

// Platform side: the window is going, and its timers with it.
void KillWindowTimers(HWND hwnd);
