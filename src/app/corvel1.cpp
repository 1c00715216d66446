#include "app/corvel1.h"

#include "app/capture.h"
#include "app/command_line.h"
#include "app/counted_box.h"
#include "app/globals.h"
#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/status_line.h"
#include "app/tnc_control.h"
#include "link/comport.h"
#include "link/custom_init.h"
#include "platform/comm/comm.h"
#include "platform/files/files.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/win_api.h"
#include "platform/profile/first_system_profile.h"
#include "platform/profile/profile.h"
#include "platform/signals/termination.h"
#include "settings/parmdata.h"
#include "settings/profile.h"
#include "util/bounded_copy.h"
#include "util/control_chars.h"

#include <string>

namespace {
// The start-up action of the command line, once the port is open.
void ActOnStartupLetter() {
    switch (tncparms.corvelparms.InitializeTnc[0]) {
    case 'T':
        TimeSet();
        break;
    case 'A':
        TransmitCommChar(idCommDev, AutobaudChar);
        break;
    case 'C':
        TimeSet();
        DoCustomInitialization();
        break;
    default:
        break;
    }
}

// Settings that could not be read are not in effect, and the exit will not
// save over them: the user has to know before relying on any.
void WarnOfUnreadProfile() {
    const std::string file(
        BoundedText(tncparms.corvelparms.InitFileName, sizeof tncparms.corvelparms.InitFileName));
    const std::string why = ProfileReadFailure(file.c_str());
    if (why.empty())
        return;
    const std::string text = "Cannot read the settings file " + why +
                             ".\n\nCorvel/3.1 runs on its default settings and leaves the "
                             "file as it is.";
    CountedMessageBox(hwndMainWindow, text.c_str(), "Settings not read",
                      MB_OK | MB_ICONEXCLAMATION);
}

// After the message loop: the TNC told to hold its output unless its
// maildrop is on, ports and files closed, settings saved.
void ShutDownLinks() {
    if (tncparms.mailbox.Maildrop == 0 && TncLineUp())
        TransmitCommChar(idCommDev, XOFF);
    if (idCommDev >= 0)
        CloseComm(idCommDev);
    if (LogFileHandle != 0)
        _lclose(LogFileHandle);
    // A print job ends here and prints.
    StopPrinting(nullptr);
    WriteCorvelProfile();
}
} // namespace

void TCORVEL1::InitMainWindow() {
    RegisterMainMenu();
    MainWindow = new TMainWindow(nullptr, const_cast<LPSTR>(Name.c_str()), nullptr);
}

void TCORVEL1::InitInstance() {
    GetCommandLine(lpCmdLine);
    // A first run leaves a system.ini that shows how to find the TNC's port.
    CreateSystemProfile();
    TApplication::InitInstance();
    // A logout or Ctrl-C ends the program the way Exit does.
    CatchTerminationSignals([] {
        if (hwndMainWindow)
            DestroyWindow(hwndMainWindow);
    });
    OpenComPort();
    if (idCommDev >= 0)
        ActOnStartupLetter();
    WarnOfUnreadProfile();
    ShowStatusLine();
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    TCORVEL1 CORVEL1("Corvel/3.1", hInstance, hPrevInstance, lpCmdLine, nCmdShow);
    CORVEL1.Run();
    ShutDownLinks();
    return CORVEL1.Status;
}
