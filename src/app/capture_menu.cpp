// The "Capture to Disk" menu: choosing a capture file, pausing and resuming
// capture, and closing the file.
#include "app/capture.h"
#include "app/counted_box.h"
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "app/menu_items.h"
#include "platform/files/files.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/application.h"
#include "platform/owl/file_dialog.h"
#include "settings/parmdata.h"
#include "util/bounded_copy.h"

#include <cctype>
#include <string>

namespace {
bool SameNameIgnoringCase(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// Capture already running: the user may keep the file it writes to.
bool MayOpenNewFile(TMainWindow& window) {
    if (tncparms.corvelparms.CaptureToDisk == 0)
        return true;
    return MessageBox(window.HWindow, "Disk capture in progress, do you wish to open a new file?",
                      window.lpszlogfilename, MB_YESNO) == IDYES;
}

// A capture file is created empty: an existing file is only replaced when
// the user says so.
bool MayReplace(HWND owner, const char* name) {
    OFSTRUCT of;
    if (OpenFile(name, &of, OF_EXIST) == HFILE_ERROR)
        return true;
    const std::string text = std::string(name) + " already exists.\nReplace it?";
    return MessageBox(owner, text.c_str(), "Open file for disk capture",
                      MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The save kind of file dialog, which takes a name that does not exist yet,
// titled as the menu item that opens it.
bool AskCaptureFileName(TMainWindow& window, char (&name)[80]) {
    BoundedCopy(name, "*.txt");
    auto* dialog = new TFileDialog(&window, SD_FILESAVE, name, sizeof name);
    dialog->SetCaption("Open file for disk capture");
    if (window.GetApplication()->ExecDialog(dialog) != IDOK)
        return false;
    return MayReplace(window.HWindow, name);
}

void OpenCaptureFile(TMainWindow& window) {
    if (!MayOpenNewFile(window))
        return;
    char name[80];
    if (!AskCaptureFileName(window, name))
        return;
    auto& env = tncparms.corvelparms;
    BoundedCopy(window.lpszlogfilename, name);
    if (!SameNameIgnoringCase(window.lpszlogfilename, env.LogFileName))
        BoundedCopy(env.LogFileName, window.lpszlogfilename);

    SetUpLogFile(window.lpszlogfilename);
    if (LogFileHandle == -1) {
        // The file captured until now is closed: capture is off, not paused.
        StopDiskCapture();
        MessageBox(window.HWindow, "Error Opening Log File", "", MB_OK);
        return;
    }
    StartDiskCapture();
    MessageBox(window.HWindow, "Capture started, to stop toggle Capture! menu item.",
               window.lpszlogfilename, MB_OK);
}
} // namespace

void TMainWindow::CMDiskCaptureFile(RTMessage) {
    const CountedSubWindow counted;
    OpenCaptureFile(*this);
}

// Pausing keeps the file open for the next resume; with no file open yet,
// resuming first asks for one.
void TMainWindow::CMDiskCaptureToggle(RTMessage msg) {
    if (!IsChecked(CM_DiskCaptureToggle) && LogFileHandle <= 0)
        CMDiskCaptureFile(msg);
    else
        ToggleCheckedSetting(CM_DiskCaptureToggle, tncparms.corvelparms.CaptureToDisk);
}

void TMainWindow::CMCloseDiskCapture(RTMessage) {
    CloseDiskCaptureFile();
    CountedMessageBox(HWindow, "Disk capture file closed. ", lpszlogfilename, MB_OK);
}
