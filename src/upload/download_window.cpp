/*
 * The compose window, a file window whose editor is replaced by the column-counting compose
 * editor. Its position and size come from the saved settings and go back to them when the window
 * is destroyed. While it exists it counts as an open sub-window, its editor's handle is published
 * for the font chooser, and the main menu's compose command is greyed.
 */
#include "upload/download_window.h"

#include "app/globals.h"
#include "app/menu_ids.h"
#include "app/menu_items.h"
#include "platform/owl/application.h"
#include "settings/parmdata.h"
#include "upload/download_connect_dlg.h"
#include "upload/download_edit.h"
#include "upload/download_menu.h"
#include "upload/upload_globals.h"

TDownLoadWindow::TDownLoadWindow(TWindowsObject* AParent, LPCSTR ATitle, LPCSTR AFileName)
    : TFileWindow(AParent, ATitle, AFileName) {
    // Balanced by the decrement in the destructor.
    ++numSubWindowsOpen;
    hfFont = 0;
    // One compose window at a time: the command that opens it is greyed until the destructor
    // enables it again.
    EnableCommand(CM_EditDownload, MF_GRAYED);
    // Registered first, so that the name given to AssignMenu can be found.
    RegisterDownLoadMenu();
    AssignMenu("DownLoadMenu");
    // A window of its own, owned by the main window.
    Attr.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

    // Whatever editor the base set up is dropped and replaced by the column-counting one.
    delete Editor;
    Editor = new TDownloadEdit(this, ID_EDITOR);

    // The window opens where it was last closed; WMDestroy stores these four values back.
    const auto& env = tncparms.corvelparms;
    Attr.X = env.UpLoadAttrx;
    Attr.Y = env.UpLoadAttry;
    Attr.H = env.UpLoadAttrh;
    Attr.W = env.UpLoadAttrw;
}

TDownLoadWindow::~TDownLoadWindow() {
    --numSubWindowsOpen;
    if (hfFont)
        DeleteObject(hfFont);
    delete Editor;
    Editor = nullptr;
    hwndDownLoadEditor = nullptr;
    // The compose command is enabled again only here, at the window's end.
    EnableCommand(CM_EditDownload, MF_ENABLED);
    // Nobody may reach a window that is gone.
    if (DownLoadWindow == this)
        DownLoadWindow = nullptr;
}

void TDownLoadWindow::SetupWindow() {
    TFileWindow::SetupWindow();
    // Without a saved font, hfFont stays 0 and the editor keeps its default font.
    if (tncparms.corvelparms.FontSaved) {
        hfFont = CreateFontIndirect(&tncparms.logfont);
        SendMessage(Editor->HWindow, WM_SETFONT, hfFont, 0);
    }
}

// Attr is copied out before the base handler runs, so the settings keep the last position and
// size.
void TDownLoadWindow::WMDestroy(RTMessage msg) {
    auto& env = tncparms.corvelparms;
    env.UpLoadAttrx = static_cast<std::int16_t>(Attr.X);
    env.UpLoadAttry = static_cast<std::int16_t>(Attr.Y);
    env.UpLoadAttrw = static_cast<std::int16_t>(Attr.W);
    env.UpLoadAttrh = static_cast<std::int16_t>(Attr.H);
    TFileWindow::WMDestroy(msg);
}

// A changed text is offered for saving first; the user may stay.
void TDownLoadWindow::CMExit(RTMessage) {
    CloseWindow();
}

void TDownLoadWindow::CMDownloadConnect(RTMessage) {
    // The dialog's constructor greys the windows that conflict with it, and its destructor enables
    // them again.
    GetApplication()->ExecDialog(new TDownloadConnectDlg(this, "DOWNLOADDLG"));
}

bool TDownLoadWindow::Respond(const TResponseKey& key, RTMessage msg) {
    static const TResponseTable<TDownLoadWindow> table{
        {CommandKey(CM_EXIT), &TDownLoadWindow::CMExit},
        {CommandKey(CM_DownloadConnect), &TDownLoadWindow::CMDownloadConnect},
        {MessageKey(WM_DESTROY), &TDownLoadWindow::WMDestroy},
    };
    return table.Dispatch(*this, key, msg) || TFileWindow::Respond(key, msg);
}
