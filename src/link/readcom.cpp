// The receive path: everything the TNC sends arrives here, on the comm
// driver's notification, and goes to the printer, the capture file and the
// receive log.
#include "app/capture.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/port_commands.h"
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
    WriteToPrinter(Tnc_Line_Out, static_cast<unsigned>(n));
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

// The line went away: said once in the log, naming the device, with no box
// to hold up the event loop; the receive path ends until the port is opened
// again. False when the failed read had another cause.
bool TellLineGone(TMyEdit& log) {
    char why[512];
    if (GetCommFailure(idCommDev, why, sizeof why) == 0)
        return false;
    ReportLineGone(log, TncComPort, why);
    EnablePortCommands(false);
    return true;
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
    bool lineGone = false;
    for (;;) {
        const int cbRead = ReadComm(idCommDev, Tnc_Line_Out, MaxChunk);
        if (cbRead == 0)
            break;
        if (cbRead < 0)
            lineGone = TellLineGone(log);
        if (lineGone)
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

    // The line's own report has said what CE_IOE would.
    const auto ncomerr = static_cast<std::uint16_t>(GetCommError(idCommDev, nullptr));
    const unsigned others = lineGone ? ncomerr & ~static_cast<unsigned>(CE_IOE) : ncomerr;
    if (others != 0)
        ReportLineErrors(log, others);
    StatusLineErrors(lineGone ? ncomerr | CE_IOE : ncomerr);

    if (lineGone)
        return; // nothing more can come; RESTART opens the port again
    if (!EnableCommNotification(idCommDev, HWindow, 1, -1))
        log.Insert("EnableCom Error!\r\n");
}
