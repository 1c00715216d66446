#include "app/capture.h"

#include "app/globals.h"
#include "platform/files/files.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/menu.h"
#include "settings/parmdata.h"

#include <string>

std::int16_t LogFileHandle = 0;
std::int16_t idPrinter = -1;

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

void WriteToCapture(const char* text, unsigned count) {
    if (LogFileHandle <= 0 || tncparms.corvelparms.CaptureToDisk == 0)
        return;
    if (_lwrite(LogFileHandle, text, count) != HFILE_ERROR)
        return;
    const std::string why = FileErrorText(LogFileHandle);
    CloseDiskCaptureFile();
    const std::string message = "Cannot write to the capture file " + why +
                                ".\n\nDisk capture is switched off; what was captured until now "
                                "is kept in the file.";
    ++numSubWindowsOpen;
    MessageBox(hwndMainWindow, message.c_str(), "Disk capture stopped", MB_OK | MB_ICONSTOP);
    --numSubWindowsOpen;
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
