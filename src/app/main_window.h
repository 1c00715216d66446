#pragma once
// The main window: the receive log, the menu, and the owner of every dialog.
#include "platform/files/files.h"
#include "platform/font/font.h"
#include "platform/owl/file_window.h"

class TMainWindow : public TFileWindow {
public:
    TMainWindow(TWindowsObject* AParent, LPSTR ATitle, LPSTR AFileName);
    ~TMainWindow() override;

    HGLOBAL gh;   // the log's text block; 0 if it could not be allocated
    TModule* pm;  // module over gh, in which the log is created
    HFONT hfFont; // font of the log and the compose window; 0 until set
    std::int16_t cfFontLoaded;
    char lpszlogfilename[80];

    LPCSTR GetClassName() override;
    void GetWindowClass(WNDCLASS& windowClass) override;
    void SetupWindow() override;

    void WMDestroy(RTMessage msg) override;
    void CMExit(RTMessage msg);
    void AboutVer(RTMessage msg);
    void CMCommandLine(RTMessage msg);
    // The parameter dialogs.
    void CALLSIGNS(RTMessage msg);
    void MONITOR(RTMessage msg);
    void TIMING(RTMessage msg);
    void PACKETFORMAT(RTMessage msg);
    void Link(RTMessage msg);
    void Display(RTMessage msg);
    void Digipeater(RTMessage msg);
    void Mailbox(RTMessage msg);
    // Restarts the TNC afterwards when the dialog asked for it.
    void Communications(RTMessage msg);
    void CMEditDownload(RTMessage msg);

    // The font of the log and the compose window, and the diagnostics.
    void Fonts(RTMessage msg);
    void DebugEnviron(RTMessage msg);
    void DebugFont(RTMessage msg);
    void DebugPort(RTMessage msg);
    void DebugResources(RTMessage msg);

    // The TNC as a whole (Tnc menu and scrolling).
    void SuspendTncOutput(RTMessage msg);
    void EnableTncOutput(RTMessage msg);
    void ResetTnc(RTMessage msg);
    void RestartTnc(RTMessage msg);
    void AutobaudTnc(RTMessage msg);
    void Scrollup(RTMessage msg);
    void Scrolldown(RTMessage msg);
    // Options switches kept in the menu's check marks.
    void CMSaveSettings(RTMessage msg);
    void CMWakeUp(RTMessage msg);

    // Disk capture and printing of the received text.
    void CMDiskCaptureFile(RTMessage msg);
    void CMDiskCaptureToggle(RTMessage msg);
    void CMCloseDiskCapture(RTMessage msg);
    void CMPrint(RTMessage msg);

    // The TNC port has received characters (WM_COMMNOTIFY): the receive path.
    void InComingMsg(RTMessage msg);

    bool Respond(const TResponseKey& key, RTMessage msg) override;
};
