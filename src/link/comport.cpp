/*
 * Opens the TNC serial port. It checks the port name, builds a device control block from the name
 * and ComEnvironment, opens the port with fixed queue sizes, adds XON/XOFF when chosen, and asks
 * for receive notifications to the main window. Port commands stay disabled unless OpenComm
 * succeeds. Failures show message boxes, and an OpenComm failure is also written to stderr and to
 * the receive log.
 */
#include "link/comport.h"

#include "app/globals.h"
#include "app/main_window.h"
#include "app/port_commands.h"
#include "app/status_line.h"
#include "link/line_error_report.h"
#include "platform/comm/comm.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/window.h"
#include "settings/parmdata.h"
#include "terminal/tmyedit.h"
#include "util/bounded_copy.h"
#include "util/control_chars.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
const char* const lperror = "OpenComm Error";

// The message for each OpenComm failure, in the order they are tested.
const char* OpenCommErrorText(int code) {
    static const struct {
        int code;
        const char* text;
    } table[] = {
        {IE_BADID, "INVALID COM PORT"},        {IE_BAUDRATE, "INVALID BAUD RATE"},
        {IE_BYTESIZE, "INVALID BYTE SIZE"},    {IE_DEFAULT, "INVALID COM PORT DEFAULTS"},
        {IE_HARDWARE, "HARDWARE NOT PRESENT"}, {IE_MEMORY, "UNABLE TO ALLOCATE QUEUES"},
        {IE_NOPEN, "UNABLE TO OPEN COM PORT"}, {IE_OPEN, "COM PORT ALREADY OPEN"},
    };
    // A code that is not in the table gives nullptr, and then no box is shown.
    for (const auto& entry : table)
        if (entry.code == code)
            return entry.text;
    return nullptr;
}

// Gives nullptr when the handle does not belong to a TMainWindow.
TMyEdit* ReceiveLog() {
    auto* window = dynamic_cast<TMainWindow*>(WindowFromHandle(hwndMainWindow));
    return window ? static_cast<TMyEdit*>(window->Editor) : nullptr;
}

// The box cannot say which device failed or why; the log and the terminal can.
void ReportOpenFailure(int code) {
    // The log line and stderr get this text for every failure, whether or not the code has a box
    // message.
    const std::string why = std::string("Cannot open ") + TncComPort + ": " + CommLastErrorText();
    std::fprintf(stderr, "corvel31: %s\n", why.c_str());
    if (TMyEdit* log = ReceiveLog())
        InsertOwnLine(*log, why);
    if (const char* text = OpenCommErrorText(code))
        MessageBox(hwndMainWindow, text, lperror, MB_OK);
}
} // namespace

// TncComPort "COM2" with ComEnvironment X gives "COM2:X". The buffer is sized for both whole
// strings plus the colon.
void GetPortDefinition(char (&lpDef)[PortDefinitionSize]) {
    BoundedCopy(lpDef, TncComPort);
    BoundedAppend(lpDef, ":");
    BoundedAppend(lpDef, tncparms.corvelparms.ComEnvironment);
}

// strcmp is case-sensitive, so "com1" is rejected.
int CheckForValidPort() {
    for (const char* name : {"COM1", "COM2", "COM3", "COM4"})
        if (std::strcmp(TncComPort, name) == 0)
            return 1;
    return 0;
}

void OpenComPort() {
    // Disabled first and re-enabled only after OpenComm returns a valid id.
    EnablePortCommands(false);
    if (!CheckForValidPort()) {
        // -1 marks that no port is open for the rest of the program.
        idCommDev = -1;
        MessageBox(hwndMainWindow, "Missing or invalid port argument", "Unable to open port",
                   MB_OK);
        return;
    }

    char lpDef[PortDefinitionSize];
    GetPortDefinition(lpDef);

    DCB dcb{};
    // After a BuildCommDCB failure the definition string is shown in a second box, and the open
    // continues.
    if (BuildCommDCB(lpDef, &dcb) != 0) {
        MessageBox(hwndMainWindow, "BuildDCB error", lperror, MB_OK);
        MessageBox(hwndMainWindow, lpDef, lperror, MB_OK);
    }

    idCommDev = static_cast<int16_t>(OpenComm(TncComPort, TncReceiveQueue, TncTransmitQueue));
    if (idCommDev < 0) {
        ReportOpenFailure(idCommDev);
        return;
    }

    EnablePortCommands(true);
    // The block must carry the opened port's id before SetCommState applies it.
    dcb.Id = static_cast<BYTE>(idCommDev);
    // Only a lowercase 'x' turns on software flow control in both directions.
    if (tncparms.corvelparms.FlowType == 'x') {
        dcb.fOutX = 1;
        dcb.fInX = 1;
    }
    if (SetCommState(&dcb) != 0)
        MessageBox(hwndMainWindow, "SetCommState error", lperror, MB_OK);

    // A threshold of 1 asks for notice as soon as one byte is received; -1 asks for no
    // transmit-queue notice.
    if (!EnableCommNotification(idCommDev, hwndMainWindow, 1, -1)) {
        MessageBox(hwndMainWindow, "EnableComm Error", lperror, MB_OK);
        return;
    }
    // FlushComm with 0 empties the transmit queue, and XON is then sent as a single character.
    FlushComm(idCommDev, 0);
    TransmitCommChar(idCommDev, XON);
    StatusPortOpened();
}

// Only zero or nonzero from GetCommFailure is used, so a two-byte buffer is enough.
bool TncLineUp() {
    char why[2];
    return idCommDev >= 0 && GetCommFailure(idCommDev, why, sizeof why) == 0;
}
