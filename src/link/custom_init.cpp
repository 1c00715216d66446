/*
 * Sends custom.ini to the TNC after the user confirms, turning echo off and BBS messages on around
 * the transfer and setting each back afterwards according to the stored display settings. The file
 * goes out in pieces of up to 50 bytes and stops at end of file, at a read error or at a refused
 * write.
 */
#include "link/custom_init.h"

#include "app/globals.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "platform/files/files.h"
#include "platform/msgbox/msgbox.h"
#include "settings/parmdata.h"

namespace {
constexpr int PieceSize = 50;

// The file in pieces of at most 50 bytes; a write the driver refuses ends it.
void SendCustomFile(HFILE file) {
    char buffer[PieceSize];
    for (;;) {
        // _lread gives 0 at end of file and a negative value on error, and either one ends the
        // transfer.
        const int count = _lread(file, buffer, sizeof buffer);
        if (count <= 0)
            return;
        if (WriteComm(idCommDev, buffer, count) < 0) {
            MessageBox(hwndMainWindow, "Program error initializing custom parameters",
                       "Unable to complete initialization", MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
}
} // namespace

void DoCustomInitialization() {
    OFSTRUCT of;
    const HFILE file = OpenFile("custom.ini", &of, OF_READ);
    if (file < 0) {
        MessageBox(hwndMainWindow, "Custom file cannot be found", "Unable to initialize",
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Each command is sent only when the stored setting differs from what the transfer needs, and
    // the matching restore below uses the same test.
    const auto& display = tncparms.display;
    if (display.Echo != 0)
        WriteComm(idCommDev, "ECHO OFF\r", 9);
    if (display.Bbsmsgs == 0)
        WriteComm(idCommDev, "BBSMSGS ON\r", 11);

    // Cancel skips the file, but it is still closed and echo and BBS messages are still set back.
    if (MessageBox(hwndMainWindow, "Sending custom parameters to the Tnc.", "Corvel/3.1",
                   MB_OKCANCEL) == IDOK)
        SendCustomFile(file);
    _lclose(file);

    if (display.Bbsmsgs == 0)
        WriteComm(idCommDev, "BBSMSGS OFF\r", 12);
    if (display.Echo != 0)
        WriteComm(idCommDev, "ECHO ON\r", 8);
}
