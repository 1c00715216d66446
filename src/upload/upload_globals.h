#pragma once
// The compose editor's window, for the font chooser.
#include "platform/wintypes.h"

// The compose editor while the compose window is open; 0 otherwise.
extern HWND hwndDownLoadEditor;
