#include "upload/download_edit.h"

#include "app/globals.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/win_api.h"
#include "upload/download_window.h"
#include "upload/upload_globals.h"

#include <cstdio>

namespace {
// Longest line a BBS takes without folding it.
constexpr int LongestLine = 78;
} // namespace

std::int16_t TDownloadEdit::LineLength = 0;

// Multi-line, no length limit; the text lives in the program's own storage.
TDownloadEdit::TDownloadEdit(TWindow* parent, int id)
    : TEdit(parent, id, "", 0, 0, 0, 0, 0, TRUE) {}

void TDownloadEdit::SetupWindow() {
    TEdit::SetupWindow();
    hwndDownLoadEditor = HWindow;
}

// The beep comes for the line as it was: the key or click still goes through.
void TDownloadEdit::FollowLineLength(RTMessage msg) {
    if (LineLength > LongestLine)
        MessageBeep(0);
    DefWndProc(msg);
    LineLength = static_cast<std::int16_t>(GetLineLength(-1));
    char caption[24];
    std::snprintf(caption, sizeof caption, "Columns= %d", LineLength);
    if (DownLoadWindow)
        SetWindowText(DownLoadWindow->HWindow, caption);
}

void TDownloadEdit::WMChar(RTMessage msg) {
    FollowLineLength(msg);
}

void TDownloadEdit::WMSyschar(RTMessage msg) {
    FollowLineLength(msg);
}

void TDownloadEdit::WMLButtonDown(RTMessage msg) {
    FollowLineLength(msg);
}

bool TDownloadEdit::Respond(const TResponseKey& key, RTMessage msg) {
    static const TResponseTable<TDownloadEdit> table{
        {MessageKey(WM_CHAR), &TDownloadEdit::WMChar},
        {MessageKey(WM_SYSCHAR), &TDownloadEdit::WMSyschar},
        {MessageKey(WM_LBUTTONDOWN), &TDownloadEdit::WMLButtonDown},
    };
    return table.Dispatch(*this, key, msg) || TEdit::Respond(key, msg);
}
