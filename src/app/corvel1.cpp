#include "app/corvel1.h"

#include "app/capture.h"
#include "app/command_line.h"
#include "app/globals.h"
#include "app/main_menu.h"
#include "app/main_window.h"
#include "app/tnc_control.h"
#include "link/comport.h"
#include "link/custom_init.h"
#include "platform/comm/comm.h"
#include "platform/files/files.h"
#include "platform/owl/win_api.h"
#include "platform/signals/termination.h"
#include "settings/parmdata.h"
#include "settings/profile.h"
#include "util/control_chars.h"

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

// After the message loop: the TNC told to hold its output unless its
// maildrop is on, ports and files closed, settings saved.
void ShutDownLinks() {
    if (tncparms.mailbox.Maildrop == 0)
        TransmitCommChar(idCommDev, XOFF);
    CloseComm(idCommDev);
    if (LogFileHandle != 0)
        _lclose(LogFileHandle);
    if (idPrinter >= 0) {
        FlushComm(idPrinter, 0);
        CloseComm(idPrinter);
    }
    WriteCorvelProfile();
}
} // namespace

void TCORVEL1::InitMainWindow() {
    RegisterMainMenu();
    MainWindow = new TMainWindow(nullptr, const_cast<LPSTR>(Name.c_str()), nullptr);
}

void TCORVEL1::InitInstance() {
    GetCommandLine(lpCmdLine);
    TApplication::InitInstance();
    // A logout or Ctrl-C ends the program the way Exit does.
    CatchTerminationSignals([] {
        if (hwndMainWindow)
            DestroyWindow(hwndMainWindow);
    });
    OpenComPort();
    if (idCommDev >= 0)
        ActOnStartupLetter();
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    TCORVEL1 CORVEL1("Corvel/3.1", hInstance, hPrevInstance, lpCmdLine, nCmdShow);
    CORVEL1.Run();
    ShutDownLinks();
    return CORVEL1.Status;
}
