#pragma once
// Globals of the program's frame, shared by the windows and dialogs.
#include "platform/wintypes.h"
#include <cstdint>

class TDownLoadWindow;

// The main window; 0 until it exists.
extern HWND hwndMainWindow;
// The Monitor Options dialog while it is open; 0 otherwise.
extern HWND hwndMonitorDlg;
// Open dialogs, sub-windows and the main window's modal boxes (wake-up rule).
extern std::int16_t numSubWindowsOpen;
// The compose window while it is open.
extern TDownLoadWindow* DownLoadWindow;
