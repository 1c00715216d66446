/*
 * Builds the main window around a receive log whose text lives in its own global memory block. The
 * constructor reads the profile and restores the saved position before the window exists.
 * SetupWindow then records hwndMainWindow and applies the check marks, font and caption. WMDestroy
 * copies the window's rectangle back into the settings before the base destroy runs, and every
 * message passed to Respond is followed by a status line refresh.
 */
#include "app/main_window.h"

#include "app/about.h"
#include "app/globals.h"
#include "app/menu_ids.h"
#include "app/menu_items.h"
#include "app/port_commands.h"
#include "app/status_line.h"
#include "dialogs/call_signs_dlg.h"
#include "dialogs/communications_dlg.h"
#include "dialogs/digipeater_dlg.h"
#include "dialogs/display_dlg.h"
#include "dialogs/link_dlg.h"
#include "dialogs/mailbox_dlg.h"
#include "dialogs/monitor_dlg.h"
#include "dialogs/packet_format_dlg.h"
#include "dialogs/timing_dlg.h"
#include "link/comport_globals.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/application.h"
#include "platform/owl/win_api.h"
#include "settings/parmdata.h"
#include "settings/profile.h"
#include "terminal/command_line_dlg.h"
#include "terminal/tmyedit.h"
#include "upload/download_window.h"
#include "util/bounded_copy.h"

namespace {
constexpr int ID_LOG = 4084;
// The size asked of GlobalAlloc; the log's capacity is then taken from GlobalSize, which can
// exceed this request.
constexpr DWORD LogBlockSize = 65500;
} // namespace

TMainWindow::TMainWindow(TWindowsObject* AParent, LPSTR ATitle, LPSTR AFileName)
    : TFileWindow(AParent, ATitle, AFileName) {
    AssignMenu("MainMenu");
    // The profile is read before Attr is used, so the saved position is in tncparms by then.
    GetCorvelProfile(0);

    const auto& env = tncparms.corvelparms;
    // A MainAttrx of -1 means no saved position, and the default Attr is kept.
    if (env.MainAttrx != -1) {
        Attr.X = env.MainAttrx;
        Attr.Y = env.MainAttry;
        Attr.H = env.MainAttrh;
        Attr.W = env.MainAttrw;
    }

    hfFont = 0;
    cfFontLoaded = 0;
    gh = nullptr;
    pm = nullptr;
    lpszlogfilename[0] = '\0';

    // A zero-filled block for the log's text. If it fails, gh stays null, no private module is
    // made, and the log uses the window's module.
    gh = GlobalAlloc(GMEM_ZEROINIT, LogBlockSize);
    if (gh)
        pm = new TModule("", gh, "");

    // The editor the base window made is replaced by a TMyEdit, built on the private module when
    // there is one.
    delete Editor;
    Editor = new TMyEdit(this, ID_LOG, "", 0, 0, 0, 0, 1, TRUE, pm ? pm : GetModule());
    // The log holds what its text block holds.
    if (gh)
        Editor->SetCapacity(GlobalSize(gh));
}

// The font is freed first; the editor is deleted before the module and memory block it was built
// on.
TMainWindow::~TMainWindow() {
    if (hfFont)
        DeleteObject(hfFont);
    delete Editor;
    Editor = nullptr;
    delete pm;
    // GlobalFree returns null on success, so only a non-null return is reported.
    if (gh && GlobalFree(gh) != nullptr)
        MessageBox(HWindow, "Error executing GlobalFree", "System or program error", MB_OK);
}

LPCSTR TMainWindow::GetClassName() {
    return "TMainWindow";
}

void TMainWindow::GetWindowClass(WNDCLASS& windowClass) {
    TFileWindow::GetWindowClass(windowClass);
    // The icon is the ICON_CRV_V1 resource of the window's module.
    windowClass.hIcon = LoadIcon(GetModule()->hInstance, "ICON_CRV_V1");
}

void TMainWindow::SetupWindow() {
    // The file window's own set-up would read a file into the log: not wanted.
    TEditWindow::SetupWindow();
    // hwndMainWindow is set here, once the window handle exists; other code tests it for 0.
    hwndMainWindow = HWindow;

    const auto& env = tncparms.corvelparms;
    if (env.SaveSettingsOnExit)
        SetChecked(CM_SaveSettings, true);
    if (env.WakeUp)
        SetChecked(CM_WakeUp, true);

    SetAccessibleName(Editor->HWindow, "Receive log");
    if (env.FontSaved) {
        hfFont = CreateFontIndirect(&tncparms.logfont);
        SendMessage(Editor->HWindow, WM_SETFONT, hfFont, 0);
    }

    // The 14-character prefix takes part of the 40 bytes, and the port name follows it.
    char caption[40];
    BoundedCopy(caption, "Corvel/3.1    ");
    BoundedAppend(caption, TncComPort);
    SetCaption(caption);
}

void TMainWindow::WMDestroy(RTMessage msg) {
    auto& env = tncparms.corvelparms;
    // The last position is stored as 16-bit values for the next start; the constructor restores it
    // unless x is -1.
    env.MainAttrx = static_cast<std::int16_t>(Attr.X);
    env.MainAttry = static_cast<std::int16_t>(Attr.Y);
    env.MainAttrw = static_cast<std::int16_t>(Attr.W);
    env.MainAttrh = static_cast<std::int16_t>(Attr.H);
    TFileWindow::WMDestroy(msg);
}

// No close check of the log; but a changed message is offered for saving.
void TMainWindow::CMExit(RTMessage) {
    // Only the compose window, while it is open, can stop the exit.
    if (DownLoadWindow && !DownLoadWindow->CanClose())
        return;
    DestroyWindow(HWindow);
}

void TMainWindow::AboutVer(RTMessage) {
    ::AboutVer(this);
}

void TMainWindow::CMCommandLine(RTMessage) {
    // MakeWindow opens the command dialog without waiting, unlike the settings dialogs run with
    // ExecDialog.
    GetApplication()->MakeWindow(new TCommandLineDlg(this, "COMMANDLINEDLG"));
}

void TMainWindow::CALLSIGNS(RTMessage) {
    // Each settings dialog first asks TncLineForSettings; when it returns false, nothing opens.
    if (!TncLineForSettings(HWindow))
        return;
    GetApplication()->ExecDialog(new TCALLSIGNSDlg(this, "CALLSIGNS"));
}

void TMainWindow::MONITOR(RTMessage) {
    if (!TncLineForSettings(HWindow))
        return;
    // The Monitor dialog is also made with MakeWindow, so this handler returns without waiting.
    GetApplication()->MakeWindow(new TMONITORDlg(this, "MONITOR"));
}

void TMainWindow::TIMING(RTMessage) {
    if (!TncLineForSettings(HWindow))
        return;
    GetApplication()->ExecDialog(new TTimingDlg(this, "TIMINGDLG"));
}

void TMainWindow::PACKETFORMAT(RTMessage) {
    if (!TncLineForSettings(HWindow))
        return;
    GetApplication()->ExecDialog(new TPacketFormatDlg(this, "PACKETFORMATDLG"));
}

void TMainWindow::Link(RTMessage) {
    if (!TncLineForSettings(HWindow))
        return;
    GetApplication()->ExecDialog(new TLinkDlg(this, "LINKDLG"));
}

void TMainWindow::Display(RTMessage) {
    if (!TncLineForSettings(HWindow))
        return;
    GetApplication()->ExecDialog(new TDisplayDlg(this, "DISPLAYDLG"));
}

void TMainWindow::Digipeater(RTMessage) {
    if (!TncLineForSettings(HWindow))
        return;
    GetApplication()->ExecDialog(new TDigipeaterDlg(this, "DIGIDLG"));
}

void TMainWindow::Mailbox(RTMessage) {
    if (!TncLineForSettings(HWindow))
        return;
    GetApplication()->ExecDialog(new TMailboxDlg(this, "MAILBOXDLG"));
}

// The TNC takes its new line settings at a restart, and the port follows.
void TMainWindow::Communications(RTMessage msg) {
    if (!TncLineForSettings(HWindow))
        return;
    const int result =
        GetApplication()->ExecDialog(new TCommunicationsDlg(this, "COMMUNICATIONSDLG"));
    // A restart follows only an OK with DoRestart set, and it is passed the same message.
    if (result == IDOK && tncparms.miscparms.DoRestart)
        RestartTnc(msg);
}

void TMainWindow::CMEditDownload(RTMessage) {
    // The global pointer lets CMExit ask the compose window whether it may close.
    DownLoadWindow = new TDownLoadWindow(this, "Compose Message", "Msg.txt");
    GetApplication()->MakeWindow(DownLoadWindow);
}

bool TMainWindow::Respond(const TResponseKey& key, RTMessage msg) {
    // The table is built on the first call. WM_COMMNOTIFY, the port's notice, goes to InComingMsg,
    // and WM_DESTROY goes to WMDestroy.
    static const TResponseTable<TMainWindow> table{
        {CommandKey(CM_EXIT), &TMainWindow::CMExit},
        {CommandKey(CM_AboutVer), &TMainWindow::AboutVer},
        {CommandKey(CM_CommandLine), &TMainWindow::CMCommandLine},
        {CommandKey(CM_CALLSIGNS), &TMainWindow::CALLSIGNS},
        {CommandKey(CM_MONITOR), &TMainWindow::MONITOR},
        {CommandKey(CM_TIMING), &TMainWindow::TIMING},
        {CommandKey(CM_PACKETFORMAT), &TMainWindow::PACKETFORMAT},
        {CommandKey(CM_Link), &TMainWindow::Link},
        {CommandKey(CM_Display), &TMainWindow::Display},
        {CommandKey(CM_Digipeater), &TMainWindow::Digipeater},
        {CommandKey(CM_Mailbox), &TMainWindow::Mailbox},
        {CommandKey(CM_Communications), &TMainWindow::Communications},
        {CommandKey(CM_EditDownload), &TMainWindow::CMEditDownload},
        {CommandKey(CM_Fonts), &TMainWindow::Fonts},
        {CommandKey(CM_DebugEnviron), &TMainWindow::DebugEnviron},
        {CommandKey(CM_DebugFont), &TMainWindow::DebugFont},
        {CommandKey(CM_DebugPort), &TMainWindow::DebugPort},
        {CommandKey(CM_DebugResources), &TMainWindow::DebugResources},
        {CommandKey(CM_SuspendTncOutput), &TMainWindow::SuspendTncOutput},
        {CommandKey(CM_EnableTncOutput), &TMainWindow::EnableTncOutput},
        {CommandKey(CM_ResetTnc), &TMainWindow::ResetTnc},
        {CommandKey(CM_RestartTnc), &TMainWindow::RestartTnc},
        {CommandKey(CM_AutobaudTnc), &TMainWindow::AutobaudTnc},
        {CommandKey(CM_Scrollup), &TMainWindow::Scrollup},
        {CommandKey(CM_Scrolldown), &TMainWindow::Scrolldown},
        {CommandKey(CM_SaveSettings), &TMainWindow::CMSaveSettings},
        {CommandKey(CM_WakeUp), &TMainWindow::CMWakeUp},
        {CommandKey(CM_DiskCaptureFile), &TMainWindow::CMDiskCaptureFile},
        {CommandKey(CM_DiskCaptureToggle), &TMainWindow::CMDiskCaptureToggle},
        {CommandKey(CM_CloseDiskCapture), &TMainWindow::CMCloseDiskCapture},
        {CommandKey(CM_Print), &TMainWindow::CMPrint},
        {MessageKey(WM_DESTROY), &TMainWindow::WMDestroy},
        {MessageKey(WM_COMMNOTIFY), &TMainWindow::InComingMsg},
    };
    // The table is tried first; TFileWindow::Respond gets the message only when no entry matched.
    const bool handled = table.Dispatch(*this, key, msg) || TFileWindow::Respond(key, msg);
    ShowStatusLine(); // what a command or the receive path changed shows at once
    return handled;
}
