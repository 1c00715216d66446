#pragma once
// The status line at the foot of a main window: one line of text in which
// the program tells the state of things. It never takes the keyboard focus;
// a screen reader finds it as "Status".
#include "platform/wintypes.h"

// Shows text there (made on first use), readable as received text is: UTF-8
// where valid, Windows-1252 otherwise. FALSE for a window that is not a main
// window (or no window).
BOOL SetStatusLine(HWND hwnd, LPCSTR text);
