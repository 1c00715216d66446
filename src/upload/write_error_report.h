#pragma once
// A write to the TNC port that failed, told in boxes.
#include "platform/wintypes.h"

// One box (caption "WRITECOMM ERROR") for each error flag set in flags, in
// a fixed order, owned by owner.
void ReportWriteErrors(HWND owner, int flags);
