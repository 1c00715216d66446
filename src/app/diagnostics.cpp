// The Special menu's diagnostics: the settings that decide how the port is
// opened, the log font, the port's line settings and the log's size.
#include "app/counted_box.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "link/comport_globals.h"
#include "link/receive_globals.h"
#include "platform/comm/comm.h"
#include "platform/msgbox/msgbox.h"
#include "settings/parmdata.h"
#include "terminal/log_globals.h"

#include <cstdio>

namespace {

// One line into the log at its caret.
template <class... Values> void InsertLine(TEdit& log, const char* format, Values... values) {
    // snprintf cuts a longer line to 79 characters plus the NUL, and the cut line loses its line
    // end.
    char line[80];
    std::snprintf(line, sizeof line, format, values...);
    log.Insert(line);
}

// Maps the FlowType setting to a label. Any other value gives nullptr, and DebugEnviron then shows
// no FLOW box.
const char* FlowText(char flowType) {
    switch (flowType) {
    case '\0':
        return "null flow";
    case 'x':
        return "x flow";
    case 'p':
        return "p flow";
    default:
        return nullptr;
    }
}

} // namespace

// Shows the settings one after another as separate counted boxes, each needing its own OK.
void TMainWindow::DebugEnviron(RTMessage) {
    const auto& env = tncparms.corvelparms;
    CountedMessageBox(HWindow, env.ComEnvironment, "ENVIRONMENT", MB_OK);
    if (const char* flow = FlowText(env.FlowType))
        CountedMessageBox(HWindow, flow, "FLOW", MB_OK);
    CountedMessageBox(HWindow, env.InitFileName, "INI FILE", MB_OK);
    CountedMessageBox(HWindow, env.InitializeTnc, "TNC INI TYPE", MB_OK);
}

void TMainWindow::DebugFont(RTMessage) {
    const LOGFONT& lf = tncparms.logfont;
    // The inserts run with LogWriteOK at 1, and it is set back to 0 when the dump is done.
    LogWriteOK = 1;
    InsertLine(*Editor, "lfHeight=%d\r\n", lf.lfHeight);
    InsertLine(*Editor, "lfWidth=%d\r\n", lf.lfWidth);
    InsertLine(*Editor, "lfEscapement=%d\r\n", lf.lfEscapement);
    InsertLine(*Editor, "lfWeight=%d\r\n", lf.lfWeight);
    InsertLine(*Editor, "lfItalic=%d\r\n", lf.lfItalic);
    InsertLine(*Editor, "lfCharSet=%d\r\n", lf.lfCharSet);
    InsertLine(*Editor, "lfOutPrecision=%d\r\n", lf.lfOutPrecision);
    InsertLine(*Editor, "lfClipPrecision=%d\r\n", lf.lfClipPrecision);
    InsertLine(*Editor, "lfQuality=%d\r\n", lf.lfQuality);
    InsertLine(*Editor, "lfPitchAndFamily=%d\r\n", lf.lfPitchAndFamily);
    // The precision is the array's size, so a face name with no NUL still prints no more than the
    // array holds.
    InsertLine(*Editor, "lfFaceName=%.*s\r\n", static_cast<int>(sizeof lf.lfFaceName),
               lf.lfFaceName);
    LogWriteOK = 0;
}

// With the port closed the block stays all zero.
void TMainWindow::DebugPort(RTMessage) {
    DCB dcb{};
    GetCommState(idCommDev, &dcb);
    LogWriteOK = 1;
    InsertLine(*Editor, "Id=%d\r\n", dcb.Id);
    // Shown as a signed 16-bit number, so a rate above 32767 prints negative: 38400 shows as 38400
    // - 65536 = -27136.
    InsertLine(*Editor, "BaudRate=%d\r\n", static_cast<std::int16_t>(dcb.BaudRate));
    InsertLine(*Editor, "ByteSize=%d\r\n", dcb.ByteSize);
    InsertLine(*Editor, "Parity=%d\r\n", dcb.Parity);
    InsertLine(*Editor, "StopBits=%d\r\n", dcb.StopBits);
    InsertLine(*Editor, "fOutX=%d\r\n", static_cast<int>(dcb.fOutX));
    InsertLine(*Editor, "fInX =%d\r\n", static_cast<int>(dcb.fInX));
    InsertLine(*Editor, "fParity=%d\r\n", static_cast<int>(dcb.fParity));
    InsertLine(*Editor, "fDtrflow=%d\r\n", static_cast<int>(dcb.fDtrflow));
    InsertLine(*Editor, "fRtsflow=%d\r\n", static_cast<int>(dcb.fRtsflow));
    InsertLine(*Editor, "XonLim=%d\r\n", static_cast<int>(dcb.XonLim));
    InsertLine(*Editor, "XoffLim=%d\r\n", static_cast<int>(dcb.XoffLim));
    // The characters print as signed bytes, so a value above 127 shows negative.
    InsertLine(*Editor, "XonChar=%d\r\n", static_cast<signed char>(dcb.XonChar));
    InsertLine(*Editor, "XoffChar=%d\r\n", static_cast<signed char>(dcb.XoffChar));
    // The sub-window count and the wake-up setting follow the port block in the same dump.
    InsertLine(*Editor, "subWindows=%d\r\n", numSubWindowsOpen);
    InsertLine(*Editor, "Wakeup=%d\r\n", tncparms.corvelparms.WakeUp);
    LogWriteOK = 0;
}

void TMainWindow::DebugResources(RTMessage) {
    char text[40];
    // cbBytesRead is cut to 32 bits, then widened to unsigned long to match %lu.
    std::snprintf(text, sizeof text, "bytes=%lu",
                  static_cast<unsigned long>(static_cast<std::uint32_t>(cbBytesRead)));
    CountedMessageBox(HWindow, text, "DEBUG INFO", MB_OK);
    // Only the "Got GlobalAlloc" box depends on gh; the size box below is shown either way.
    if (gh)
        CountedMessageBox(HWindow, "Got GlobalAlloc", "DEBUG INFO", MB_OK);
    std::snprintf(text, sizeof text, "Global size=%ld", static_cast<long>(GlobalSize(gh)));
    CountedMessageBox(HWindow, text, "DEBUG INFO", MB_OK);
}
