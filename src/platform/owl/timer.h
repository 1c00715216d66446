#pragma once
// Timers: a function of the program called on the event loop every so many
// milliseconds, until it is killed or its window goes.
#include "platform/owl/messages.h"

constexpr UINT WM_TIMER = 0x0113;

// Called with the window, WM_TIMER, the timer's id and the tick count.
using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT idTimer, DWORD time);

// Starts (or restarts) timer idTimer of hwnd. Returns idTimer, or 0 when no
// timer could be made: no such window, no function (posting WM_TIMER
// instead is not offered), an id of 0, or no event loop.
UINT SetTimer(HWND hwnd, UINT idTimer, UINT elapse, TIMERPROC timerFunc);
// FALSE when there is no such timer.
BOOL KillTimer(HWND hwnd, UINT idTimer);
