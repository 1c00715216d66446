#include "app/capture.h"

#include "app/globals.h"
#include "platform/files/files.h"
#include "platform/owl/menu.h"
#include "settings/parmdata.h"

namespace {
constexpr UINT CaptureItem = 516;
constexpr UINT CloseCaptureItem = 517;

// -1 (a failed creation) is no file to close.
void CloseLogFile() {
    if (LogFileHandle > 0)
        _lclose(LogFileHandle);
}

void SetMenuItem(UINT item, UINT enable) {
    EnableMenuItem(GetMenu(hwndMainWindow), item, MF_BYCOMMAND | enable);
    DrawMenuBar(hwndMainWindow);
}
} // namespace

void SetUpLogFile(char* lpszfilename) {
    if (LogFileHandle != 0)
        CloseLogFile();
    OFSTRUCT of;
    LogFileHandle = static_cast<std::int16_t>(OpenFile(lpszfilename, &of, OF_CREATE));
    // Enabled even when the creation failed: the user may still close "it".
    SetMenuItem(CloseCaptureItem, MF_ENABLED);
}

void StartDiskCapture() {
    tncparms.corvelparms.CaptureToDisk = 1;
    CheckMenuItem(GetMenu(hwndMainWindow), CaptureItem, MF_BYCOMMAND | MF_CHECKED);
}

void StopDiskCapture() {
    tncparms.corvelparms.CaptureToDisk = 0;
    CheckMenuItem(GetMenu(hwndMainWindow), CaptureItem, MF_BYCOMMAND | MF_UNCHECKED);
}

void CloseDiskCaptureFile() {
    StopDiskCapture();
    if (LogFileHandle != 0) {
        CloseLogFile();
        LogFileHandle = 0;
    }
    SetMenuItem(CloseCaptureItem, MF_GRAYED);
}
