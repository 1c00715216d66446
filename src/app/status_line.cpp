/*
 * Keeps one shared StatusState that the notification functions update and ShowStatusLine turns
 * into the bar's text. StatusPortOpened resets it and arms a one-shot timer; if no text has
 * arrived by the time CheckSilence runs, a silence warning is added. Received text feeds a
 * TncReports parser for the link and the mode, while the port settings, capture and printing are
 * read from globals at each render.
 */
#include "app/status_line.h"

#include "app/capture.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/tnc_reports.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "platform/owl/status_line.h"
#include "platform/owl/timer.h"
#include "settings/parmdata.h"
#include "util/bounded_copy.h"

#include <ctime>
#include <string>

namespace {

// Timer id on the main window; SilenceMs after the port opens, CheckSilence decides whether the
// TNC stayed quiet.
constexpr UINT SilenceTimer = 1;
constexpr UINT SilenceMs = 4000;
constexpr char Separator[] = "   \xC2\xB7   "; // a middle dot between blanks

struct StatusState {
    std::string device; // of TncComPort, read when the port is opened
    bool held = false;
    bool hungUp = false;
    bool waitingForTnc = false; // since the XON, nothing heard yet
    bool silent = false;        // ... for a few seconds
    TncReports reports;
    // The connects() value already given a time; a different count means a new connect, which gets
    // its time at the next render.
    unsigned connectsSeen = 0;
    std::string since; // "14:02" for a link whose connect report was read
};

StatusState& State() {
    static StatusState state;
    return state;
}

std::string LocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[8];
    std::strftime(text, sizeof text, "%H:%M", &local);
    return text;
}

std::string DeviceOf(const char* port) {
    char device[256];
    GetCommDevice(port, device, sizeof device);
    return device[0] == '\0' ? std::string() : device;
}

// "9600 8N1 XON/XOFF", from the settings the driver holds.
std::string LineSettings() {
    DCB dcb{};
    // A nonzero return means the state could not be read, and the port part then shows no line
    // settings.
    if (GetCommState(idCommDev, &dcb) != 0)
        return {};
    static const char parity[] = "NOEMS";
    static const char* const stopBits[] = {"1", "1.5", "2"};
    // Out-of-range parity or stop-bit codes fall back to index 0; BaudRate 9600, ByteSize 8,
    // Parity 0 and StopBits 0 give "9600 8N1".
    std::string text = std::to_string(dcb.BaudRate) + " " + std::to_string(dcb.ByteSize) +
                       parity[dcb.Parity < 5 ? dcb.Parity : 0] +
                       stopBits[dcb.StopBits < 3 ? dcb.StopBits : 0];
    if (dcb.fOutX || dcb.fInX)
        text += " XON/XOFF";
    if (dcb.fOutxCtsFlow || dcb.fRtsflow)
        text += " RTS/CTS";
    return text;
}

std::string PortPart(const StatusState& state) {
    if (TncComPort[0] == '\0')
        return "No port";
    std::string text = TncComPort;
    if (!state.device.empty())
        text += " \xE2\x86\x92 " + state.device; // an arrow
    if (idCommDev < 0)
        return text + ": not open";
    if (state.hungUp)
        return text + ": the line is gone (hung up or unplugged)";
    return text + Separator + LineSettings();
}

std::string LinkPart(StatusState& state) {
    const TncReports& reports = state.reports;
    // The time is stamped when a render first sees a new connect count, not when the report was
    // parsed.
    if (reports.connects() != state.connectsSeen) {
        state.connectsSeen = reports.connects();
        state.since = LocalTime();
    }
    switch (reports.link()) {
    case TncReports::Link::Connected:
        return "Connected to " + reports.peer() +
               (reports.connects() > 0 && !state.since.empty() ? " since " + state.since : "");
    case TncReports::Link::Disconnected:
        // A later Link state answer reports Connected without raising the count, so it then shows
        // no "since" time.
        state.since.clear();
        return "Disconnected";
    default:
        return {};
    }
}

std::string ModePart(const TncReports& reports) {
    switch (reports.mode()) {
    case TncReports::Mode::Command:
        return "Command mode";
    case TncReports::Mode::Converse:
        return "Converse mode";
    default:
        return {};
    }
}

std::string CapturePart() {
    if (LogFileHandle <= 0 || tncparms.corvelparms.CaptureToDisk == 0)
        return {};
    auto* window = dynamic_cast<TMainWindow*>(WindowFromHandle(hwndMainWindow));
    const std::string name =
        window ? std::string(BoundedText(window->lpszlogfilename, sizeof window->lpszlogfilename))
               : std::string();
    // Only the part after the last slash is shown; rfind's npos plus one wraps to 0, so a name
    // with no slash is shown whole.
    return name.empty() ? "Capture on" : "Capture to " + name.substr(name.rfind('/') + 1);
}

std::string PrintPart() {
    const std::string target = PrintingTo();
    return target.empty() ? std::string() : "Printing to " + target;
}

std::string StatusText(StatusState& state) {
    std::string text = PortPart(state);
    // Parts that rely on the TNC's own reports are dropped while the port is closed or hung up,
    // leaving the port, capture and print parts.
    const bool lineUp = idCommDev >= 0 && !state.hungUp;
    const std::string parts[] = {
        lineUp && state.held ? "Output held" : "",
        lineUp ? LinkPart(state) : "",
        lineUp ? ModePart(state.reports) : "",
        CapturePart(),
        PrintPart(),
        lineUp && state.silent ? "Nothing heard from the TNC: wrong device or baud rate?" : "",
    };
    for (const std::string& part : parts)
        if (!part.empty())
            text += Separator + part;
    return text;
}

void CheckSilence(HWND hwnd, UINT, UINT id, DWORD) {
    KillTimer(hwnd, id);
    StatusState& state = State();
    // Silent only if nothing arrived since StatusPortOpened; any StatusReceived call clears
    // waitingForTnc.
    state.silent = state.waitingForTnc;
    ShowStatusLine();
}

} // namespace

void StatusPortOpened() {
    StatusState& state = State();
    state.device = DeviceOf(TncComPort);
    state.held = false;
    state.hungUp = false;
    state.waitingForTnc = true;
    state.silent = false;
    SetTimer(hwndMainWindow, SilenceTimer, SilenceMs, CheckSilence);
    ShowStatusLine();
}

void StatusOutputHeld(bool held) {
    State().held = held;
    ShowStatusLine();
}

void StatusConverseSent() {
    State().reports.ConverseSent();
    ShowStatusLine();
}

void StatusCommandSent(const char* line, int n) {
    if (n > 0 && IsConverseCommand(std::string_view(line, static_cast<std::size_t>(n))))
        StatusConverseSent();
}

// Only records the text; it does not redraw, so the bar changes at the next ShowStatusLine call.
void StatusReceived(const char* text, int n) {
    StatusState& state = State();
    state.waitingForTnc = false;
    state.silent = false;
    if (n > 0)
        state.reports.Read(std::string_view(text, static_cast<std::size_t>(n)));
}

void StatusLineErrors(unsigned errors) {
    // Only CE_IOE matters here; other error flags leave the state and the bar unchanged.
    if (errors & CE_IOE) {
        State().hungUp = true;
        ShowStatusLine();
    }
}

void ShowStatusLine() {
    // There is nothing to draw on before the main window exists.
    if (!hwndMainWindow)
        return;
    StatusState& state = State();
    // A device name missed at opening is tried again on each render.
    if (state.device.empty() && TncComPort[0] != '\0')
        state.device = DeviceOf(TncComPort);
    SetStatusLine(hwndMainWindow, StatusText(state).c_str());
}
