/*
 * The frame's globals start empty: no windows, no counted sub-windows and no compose window.
 */
#include "app/globals.h"

HWND hwndMainWindow = nullptr;
HWND hwndMonitorDlg = nullptr;
std::int16_t numSubWindowsOpen = 0;
TDownLoadWindow* DownLoadWindow = nullptr;
