#pragma once
// The main window's handlers count their modal boxes and dialogs in
// numSubWindowsOpen while they are up, so that received text does not bring
// the main window over them (wake-up mode).
#include "platform/wintypes.h"

// Counts one sub-window for as long as it lives.
class CountedSubWindow {
public:
    CountedSubWindow();
    ~CountedSubWindow();
    CountedSubWindow(const CountedSubWindow&) = delete;
    CountedSubWindow& operator=(const CountedSubWindow&) = delete;
};

// MessageBox, counted while it is shown.
int CountedMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
