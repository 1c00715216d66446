#pragma once
// The compose window: a file window on "Msg.txt" whose editor counts the
// columns of the current line, and whose menu opens the Connect/Upload dialog.
#include "platform/font/font.h"
#include "platform/owl/file_window.h"

class TDownLoadWindow : public TFileWindow {
public:
    TDownLoadWindow(TWindowsObject* AParent, LPCSTR ATitle, LPCSTR AFileName);
    ~TDownLoadWindow() override;

    HFONT hfFont; // the editor's font, made from the saved log font; 0 if none

    void SetupWindow() override;
    void WMDestroy(RTMessage msg) override;
    void CMExit(RTMessage msg);
    void CMDownloadConnect(RTMessage msg);

    bool Respond(const TResponseKey& key, RTMessage msg) override;
};
