// The Tnc menu and the scrolling commands: holding and releasing the TNC's
// output, RESET, RESTART and the autobaud character.
#include "app/counted_box.h"
#include "app/main_window.h"
#include "app/status_line.h"
#include "app/tnc_control.h"
#include "link/comport.h"
#include "platform/comm/comm.h"
#include "platform/msgbox/msgbox.h"
#include "settings/parmdata.h"
#include "settings/profile.h"
#include "util/control_chars.h"

// Scrolling to the top holds the TNC too, when there is one to hold.
void TMainWindow::SuspendTncOutput(RTMessage) {
    if (TncLineUp())
        TransmitCommChar(idCommDev, XOFF);
    StatusOutputHeld(true);
}

void TMainWindow::EnableTncOutput(RTMessage) {
    // Deletes nothing: puts the caret at the end, so the log follows again.
    Editor->DeleteSubText(-2, -2);
    if (TncLineUp())
        TransmitCommChar(idCommDev, XON);
    StatusOutputHeld(false);
}

void TMainWindow::Scrollup(RTMessage msg) {
    SuspendTncOutput(msg);
    Editor->DeleteSubText(0, 0);
}

void TMainWindow::Scrolldown(RTMessage msg) {
    Editor->DeleteSubText(-2, -2);
    EnableTncOutput(msg);
}

void TMainWindow::AutobaudTnc(RTMessage) {
    TransmitCommChar(idCommDev, AutobaudChar);
}

// The TNC takes its defaults again, and so do the TNC blocks of the settings.
// It waits for the autobaud character before it speaks; no XON is sent.
void TMainWindow::ResetTnc(RTMessage msg) {
    SuspendTncOutput(msg);
    WriteComm(idCommDev, "RESET\r", 6);
    GetCorvelProfile(1);
    CountedMessageBox(HWindow, "Tnc Reset", "RESET", MB_OK);
    TransmitCommChar(idCommDev, AutobaudChar);
}

// The TNC restarts with the line settings it was last given, so the port is
// reopened with them. What it says meanwhile is shown, NULs and all. A line
// that went away (a USB adapter pulled out) has nothing to restart: the dead
// port is closed and the device opened afresh by its name in [devices], so a
// /dev/serial/by-id/ link finds the adapter under whatever ttyUSBn it came
// back as. A device still missing is reported by the opening, once, and
// nothing is sent.
void TMainWindow::RestartTnc(RTMessage msg) {
    auto& env = tncparms.corvelparms;
    const std::int16_t filterNull = env.FilterNull;
    env.FilterNull = 0;
    if (TncLineUp()) {
        SuspendTncOutput(msg);
        WriteComm(idCommDev, "RESTART\r", 8);
        CountedMessageBox(HWindow, "Tnc Restarted", "RESTART", MB_OK);
    }
    CloseComm(idCommDev);
    idCommDev = -1;
    env.FilterNull = filterNull;
    GetProfileComport();
    OpenComPort();
    if (idCommDev < 0)
        return;
    TransmitCommChar(idCommDev, XON);
    TimeSet();
}
