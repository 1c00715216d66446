// The receive path: everything the TNC sends arrives here, on the comm
// driver's notification, and goes to the printer, the capture file and the
// receive log.
#include "app/capture.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/status_line.h"
#include "link/comport_globals.h"
#include "link/line_error_report.h"
#include "link/prompt_removal.h"
#include "link/receive_filter.h"
#include "link/receive_globals.h"
#include "platform/comm/comm.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/menu.h"
#include "platform/owl/win_api.h"
#include "settings/parmdata.h"
#include "terminal/save_as_menu.h"
#include "terminal/tmyedit.h"

#include <cstdint>

namespace {

// Above this many characters the log is no longer offered for Save As.
constexpr std::int32_t SaveAsLimit = 32768;

void CountChunk(int n) {
    cbBytesRead += n;
    if (cbBytesRead > SaveAsLimit)
        DoSaveAsMenuChange(MF_GRAYED);
}

// The printer and the capture file get every character, NULs included.
void CopyChunk(int n) {
    if (idPrinter >= 0)
        WriteComm(idPrinter, Tnc_Line_Out, n);
    WriteToCapture(Tnc_Line_Out, static_cast<unsigned>(n));
}

// One chunk of n characters, waiting in Tnc_Line_Out.
void ProcessChunk(TMyEdit& log, int n) {
    CountChunk(n);
    Tnc_Line_Out[n] = '\0';
    if (tncparms.miscparms.FilterOn != 0)
        FilterChunk(Tnc_Line_Out, n);
    CopyChunk(n);
    StatusReceived(Tnc_Line_Out, n);
    log.Insert(Tnc_Line_Out);
    if (tncparms.miscparms.FilterOn == 1)
        RemovePrompt(log);
}

} // namespace

// One pass: everything waiting is read in chunks of at most 500 characters,
// with the notification off so that the boxes shown here cannot start
// another pass.
void TMainWindow::InComingMsg(RTMessage) {
    if (tncparms.corvelparms.WakeUp != 0 && numSubWindowsOpen == 0)
        BringWindowToTop(hwndMainWindow);

    if (!EnableCommNotification(idCommDev, nullptr, -1, -1))
        MessageBox(HWindow, "DisableComNotify Error", "", MB_OK);

    auto& log = static_cast<TMyEdit&>(*Editor);
    for (;;) {
        const int cbRead = ReadComm(idCommDev, Tnc_Line_Out, MaxChunk);
        if (cbRead == 0)
            break;
        if (cbRead < 0 || cbRead > MaxChunk) {
            MessageBox(HWindow, "ReadComm Error", "", MB_OK);
            if (cbRead > MaxChunk) {
                MessageBox(HWindow,
                           "FATAL SYSTEM ERROR,\t\t\t   System may be unstable. Please Reboot", "",
                           MB_OK);
                DestroyWindow(HWindow);
            }
            break;
        }
        ProcessChunk(log, cbRead);
    }

    const auto ncomerr = static_cast<std::uint16_t>(GetCommError(idCommDev, nullptr));
    if (ncomerr != 0)
        ReportLineErrors(log, ncomerr);
    StatusLineErrors(ncomerr);

    if (!EnableCommNotification(idCommDev, HWindow, 1, -1))
        log.Insert("EnableCom Error!\r\n");
}
