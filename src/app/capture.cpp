#include "app/capture.h"

#include "app/menu_ids.h"
#include "app/menu_items.h"
#include "platform/files/files.h"
#include "platform/owl/menu.h"
#include "settings/parmdata.h"

namespace {
// -1 (a failed creation) is no file to close.
void CloseLogFile() {
    if (LogFileHandle > 0)
        _lclose(LogFileHandle);
}
} // namespace

void SetUpLogFile(char* lpszfilename) {
    if (LogFileHandle != 0)
        CloseLogFile();
    OFSTRUCT of;
    LogFileHandle = static_cast<std::int16_t>(OpenFile(lpszfilename, &of, OF_CREATE));
    // Enabled even when the creation failed: the user may still close "it".
    EnableCommand(CM_CloseDiskCapture, MF_ENABLED);
}

void StartDiskCapture() {
    tncparms.corvelparms.CaptureToDisk = 1;
    SetChecked(CM_DiskCaptureToggle, true);
}

void StopDiskCapture() {
    tncparms.corvelparms.CaptureToDisk = 0;
    SetChecked(CM_DiskCaptureToggle, false);
}

void CloseDiskCaptureFile() {
    StopDiskCapture();
    if (LogFileHandle != 0) {
        CloseLogFile();
        LogFileHandle = 0;
    }
    EnableCommand(CM_CloseDiskCapture, MF_GRAYED);
}
