#pragma once
// Window timers, on the Qt event loop, every so many milliseconds until the
// timer is killed or its window goes. A timer is named by its window and an
// id of the program's choosing. Each tick either calls the program's function
// or, without one, sends WM_TIMER (wParam: the id) to the window's handlers.
#include "platform/owl/messages.h"

// Called with the window, WM_TIMER, the timer's id and the tick count.
using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT idTimer, DWORD time);

// Starts (or restarts with the new interval) timer idTimer of hwnd. Returns
// idTimer, or 0 when no timer could be made: no such window, an id of 0, or
// no event loop.
UINT SetTimer(HWND hwnd, UINT idTimer, UINT elapse, TIMERPROC timerFunc = nullptr);
// Stops it; nothing of it arrives afterwards. FALSE when there was none.
BOOL KillTimer(HWND hwnd, UINT idTimer);

// Platform side: the window is going, and its timers with it.
void KillWindowTimers(HWND hwnd);
