// Printing: the received text goes raw to the default printer's port.
#include "app/capture.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "platform/comm/comm.h"
#include "platform/msgbox/msgbox.h"
#include "platform/profile/profile.h"
#include "settings/parmdata.h"
#include "util/bounded_copy.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr UINT PrintItem = 520;
constexpr UINT PrinterQueueSize = 4096;

// The text after the next comma, which is cut off; the end of the text when
// there is no comma.
char* AfterComma(char* field) {
    char* comma = std::strchr(field, ',');
    if (!comma)
        return field + std::strlen(field);
    *comma = '\0';
    return comma + 1;
}
} // namespace

void GetDefPrinterPort() {
    char device[80];
    GetProfileString("windows", "device", "", device, sizeof device);
    const char* port = AfterComma(AfterComma(device));
    if (std::strlen(port) < 10)
        BoundedCopy(tncparms.corvelparms.DefPrinterPort, port);
}

void TMainWindow::CMPrint(RTMessage) {
    HMENU menu = GetMenu(HWindow);
    if (GetMenuState(menu, PrintItem, MF_BYCOMMAND) & MF_CHECKED) {
        CheckMenuItem(menu, PrintItem, MF_BYCOMMAND | MF_UNCHECKED);
        if (idPrinter >= 0) {
            // What the printer has not taken yet is dropped, not waited for.
            FlushComm(idPrinter, 0);
            CloseComm(idPrinter);
            idPrinter = -1;
        }
        return;
    }
    GetDefPrinterPort();
    const char* port = tncparms.corvelparms.DefPrinterPort;
    const int id = OpenComm(port, 0, PrinterQueueSize);
    if (id < 0)
        std::fprintf(stderr, "corvel31: cannot open the printer port \"%s\": %s\n", port,
                     *port ? CommLastErrorText() : "the system's [windows] device= names none");
    idPrinter = static_cast<std::int16_t>(id < 0 ? -1 : id);
    ++numSubWindowsOpen;
    if (idPrinter >= 0) {
        CheckMenuItem(menu, PrintItem, MF_BYCOMMAND | MF_CHECKED);
        MessageBox(HWindow, "Printing enabled, to stop toggle Print menu item.", port, MB_OK);
    } else {
        MessageBox(HWindow, "Unable to allocate printer port.", port, MB_OK);
    }
    --numSubWindowsOpen;
}
