/*
 * Defines the compose editor's shared window handle.
 */
#include "upload/upload_globals.h"

// The compose window's destructor resets it to null.
HWND hwndDownLoadEditor = nullptr;
