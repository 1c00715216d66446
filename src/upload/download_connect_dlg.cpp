#include "upload/download_connect_dlg.h"

#include "app/globals.h"
#include "app/tnc_control.h"
#include "dialogs/check_call_sign.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "platform/files/files.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/menu.h"
#include "platform/owl/timer.h"
#include "platform/owl/win_api.h"
#include "settings/parmdata.h"
#include "terminal/incompat_windows.h"
#include "upload/download_window.h"
#include "upload/write_error_report.h"
#include "util/bounded_copy.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr int ID_COMBOCONNECT = 177;
constexpr int ID_CONNECT = 160;
constexpr int ID_UPLOAD = 161;
constexpr int ID_ABORT = 162;
// The combo's room: 39 characters can be typed.
constexpr WORD ComboTextLen = 40;
// Of which the connect command takes 24.
constexpr int StationTextSize = 25;

constexpr UINT UploadTimer = 1;
// Often enough that the line never runs dry: the queue holds seconds of it.
constexpr UINT UploadTickMs = 50;

// The compose text, line by line, without line ends.
std::vector<std::string> ComposedLines(TEdit& editor) {
    std::vector<std::string> lines;
    const int n = editor.GetNumLines();
    for (int i = 0; i < n; ++i) {
        std::string line(static_cast<std::size_t>(std::max(editor.GetLineLength(i), 0)) + 1, '\0');
        editor.GetLine(line.data(), static_cast<int>(line.size()), i);
        line.resize(std::strlen(line.c_str()));
        lines.push_back(std::move(line));
    }
    return lines;
}

void RefuseUpload(HWND owner, const char* text) {
    MessageBox(owner, text, "Unable to upload", MB_OK | MB_ICONINFORMATION);
}
} // namespace

TDownloadConnectDlg::TDownloadConnectDlg(TWindow* AParent, LPCSTR AName) : TDialog(AParent, AName) {
    DoIncompatWindows(MF_GRAYED);
    CBComboConnect = new TComboBox(this, ID_COMBOCONNECT, ComboTextLen);
}

TDownloadConnectDlg::~TDownloadConnectDlg() {
    StopUpload();
    delete CBComboConnect;
    DoIncompatWindows(MF_ENABLED);
}

void TDownloadConnectDlg::SetupWindow() {
    TDialog::SetupWindow();
    const auto& list = tncparms.connectstrings;
    const int count = std::clamp<int>(list.numStrings, 0, MaxConnectStrings);
    for (int i = 0; i < count; ++i)
        CBComboConnect->AddString(
            std::string(BoundedText(list.Strings[i], ConnectStringSize)).c_str());
}

// Closing stops an upload that is still going, once the user agrees: the
// rest of the message would never reach the station.
BOOL TDownloadConnectDlg::CanClose() {
    if (upload_ && MessageBox(HWindow,
                              "The upload has not finished. Closing stops it, and the station "
                              "does not get the rest of the message.\n\nStop the upload?",
                              "Connect/Upload", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    return TDialog::CanClose();
}

// "C ", the station as typed (blanks before it kept), and a CR.
void TDownloadConnectDlg::IDDownloadConnect(RTMessage) {
    char lpConnect[40] = "C ";
    if (GetWindowText(CBComboConnect->HWindow, lpConnect + 2, StationTextSize) == 0)
        return;
    const char* call = CheckCallSign(HWindow, lpConnect + 2);
    if (!call)
        return;
    Remember(call);
    BoundedAppend(lpConnect, "\r");
    WriteComm(idCommDev, lpConnect, static_cast<int>(std::strlen(lpConnect)));
}

bool TDownloadConnectDlg::InList(const char* call) {
    char entry[64];
    for (int i = 0; i < CBComboConnect->GetCount(); ++i)
        if (CBComboConnect->GetString(entry, sizeof entry, i) >= 0 && std::strcmp(entry, call) == 0)
            return true;
    return false;
}

// A new station joins the list while it has room; case counts.
void TDownloadConnectDlg::Remember(const char* call) {
    auto& list = tncparms.connectstrings;
    if (InList(call) || list.numStrings >= MaxConnectStrings ||
        std::strlen(call) >= ConnectStringSize)
        return;
    CBComboConnect->AddString(call);
    BoundedCopy(list.Strings[list.numStrings], call);
    ++list.numStrings;
}

void TDownloadConnectDlg::IDDownload(RTMessage) {
    LinebyLine();
}

void TDownloadConnectDlg::LinebyLine() {
    if (upload_ || !DownLoadWindow || !DownLoadWindow->Editor) {
        MessageBeep(0); // one upload at a time
        return;
    }
    TEdit& editor = *DownLoadWindow->Editor;
    const int n = editor.GetNumLines();
    if (n == 0 || (n == 1 && editor.GetLineLength(0) == 0)) {
        RefuseUpload(HWindow, "No text to upload.");
        return;
    }
    const int limit = UploadLineLimit(tncparms.packetformat.Paclen);
    if (limit <= 1) {
        const std::string text = "Paclen " +
                                 std::string(BoundedText(tncparms.packetformat.Paclen,
                                                         sizeof tncparms.packetformat.Paclen)) +
                                 " leaves no room for text in a packet. Set Paclen to 5 or more "
                                 "(0 means 256) and upload again.";
        RefuseUpload(HWindow, text.c_str());
        return;
    }
    upload_ = std::make_unique<LineUpload>(ComposedLines(editor), limit, GetTickCount());
    SetTimer(HWindow, UploadTimer, UploadTickMs);
    Continue();
}

void TDownloadConnectDlg::WMTimer(RTMessage msg) {
    if (msg.WParam == UploadTimer && upload_)
        Continue();
}

// The boxes come after the upload has stopped, so that no tick runs under them.
void TDownloadConnectDlg::Continue() {
    switch (upload_->Step(GetTickCount())) {
    case LineUpload::Progress::Sending:
        return;
    case LineUpload::Progress::Done:
        StopUpload();
        return;
    case LineUpload::Progress::Stalled:
    case LineUpload::Progress::Failed: {
        const int flags = upload_->ErrorFlags();
        StopUpload();
        ReportWriteErrors(HWindow, flags);
        return;
    }
    }
}

void TDownloadConnectDlg::StopUpload() {
    if (HWindow)
        KillTimer(HWindow, UploadTimer);
    upload_.reset();
}

// The upload stops at once, and what it queued is dropped: after the
// control-C the TNC would take the rest of the message for commands.
void TDownloadConnectDlg::IDAbort(RTMessage) {
    StopUpload();
    FlushComm(idCommDev, 0);
    DoControlC();
    WriteComm(idCommDev, "TCLEAR\r", 7);
    MessageBox(HWindow, "TCLEAR sent to tnc.", "Notice", MB_OK | MB_ICONINFORMATION);
    TurnOnConverse();
}

bool TDownloadConnectDlg::Respond(const TResponseKey& key, RTMessage msg) {
    static const TResponseTable<TDownloadConnectDlg> table{
        {ChildKey(ID_CONNECT), &TDownloadConnectDlg::IDDownloadConnect},
        {ChildKey(ID_UPLOAD), &TDownloadConnectDlg::IDDownload},
        {ChildKey(ID_ABORT), &TDownloadConnectDlg::IDAbort},
        {MessageKey(WM_TIMER), &TDownloadConnectDlg::WMTimer},
    };
    return table.Dispatch(*this, key, msg) || TDialog::Respond(key, msg);
}
