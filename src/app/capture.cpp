/*
 * Manages the capture file. SetUpLogFile creates it, WriteToCapture appends received text, and
 * CloseDiskCaptureFile switches capture off and closes the file. LogFileHandle and the
 * CaptureToDisk setting are the shared state, and a write needs both a positive handle and capture
 * on.
 */
#include "app/capture.h"

#include "app/counted_box.h"
#include "app/globals.h"
#include "app/menu_ids.h"
#include "app/menu_items.h"
#include "platform/files/files.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/menu.h"
#include "settings/parmdata.h"

#include <string>

namespace {
// -1 (a failed creation) is no file to close.
void CloseLogFile() {
    if (LogFileHandle > 0)
        _lclose(LogFileHandle);
}
} // namespace

void SetUpLogFile(char* lpszfilename) {
    // A handle of -1 from a failed creation also reaches CloseLogFile, which skips it.
    if (LogFileHandle != 0)
        CloseLogFile();
    OFSTRUCT of;
    LogFileHandle = static_cast<std::int16_t>(OpenFile(lpszfilename, &of, OF_CREATE));
    // Enabled even when the creation failed: the user may still close "it".
    EnableCommand(CM_CloseDiskCapture, MF_ENABLED);
}

void WriteToCapture(const char* text, unsigned count) {
    // Paused capture (CaptureToDisk 0) keeps the file open but writes nothing to it.
    if (LogFileHandle <= 0 || tncparms.corvelparms.CaptureToDisk == 0)
        return;
    if (_lwrite(LogFileHandle, text, count) != HFILE_ERROR)
        return;
    // The error text is read before CloseDiskCaptureFile sets LogFileHandle back to 0.
    const std::string why = FileErrorText(LogFileHandle);
    CloseDiskCaptureFile();
    const std::string message = "Cannot write to the capture file " + why +
                                ".\n\nDisk capture is switched off; what was captured until now "
                                "is kept in the file.";
    CountedMessageBox(hwndMainWindow, message.c_str(), "Disk capture stopped", MB_OK | MB_ICONSTOP);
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
        // Once the handle is 0, WriteToCapture's handle check stops any further writes.
        LogFileHandle = 0;
    }
    EnableCommand(CM_CloseDiskCapture, MF_GRAYED);
}
