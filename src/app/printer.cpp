// Printing: the received text goes raw to the default printer's port.
#include "app/capture.h"
#include "app/counted_box.h"
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "app/menu_items.h"
#include "platform/comm/comm.h"
#include "platform/msgbox/msgbox.h"
#include "platform/profile/profile.h"
#include "settings/parmdata.h"
#include "util/bounded_copy.h"
#include "util/comma_fields.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr UINT PrinterQueueSize = 4096;
} // namespace

// The port is empty when the entry has fewer than two commas.
void GetDefPrinterPort() {
    char device[80];
    GetProfileString("windows", "device", "", device, sizeof device);
    const char* port = CutAtComma(CutAtComma(device));
    if (!port)
        port = "";
    if (std::strlen(port) < 10)
        BoundedCopy(tncparms.corvelparms.DefPrinterPort, port);
}

void TMainWindow::CMPrint(RTMessage) {
    if (IsChecked(CM_Print)) {
        SetChecked(CM_Print, false);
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
    if (idPrinter >= 0) {
        SetChecked(CM_Print, true);
        CountedMessageBox(HWindow, "Printing enabled, to stop toggle Print menu item.", port,
                          MB_OK);
    } else {
        CountedMessageBox(HWindow, "Unable to allocate printer port.", port, MB_OK);
    }
}
