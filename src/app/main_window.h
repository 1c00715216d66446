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
    // The TNC port has received characters (WM_COMMNOTIFY): the receive path.
    void InComingMsg(RTMessage msg);

    bool Respond(const TResponseKey& key, RTMessage msg) override;
};
