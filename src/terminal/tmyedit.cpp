#include "terminal/tmyedit.h"

#include "app/status_line.h"
#include "link/comport_globals.h"
#include "link/receive_globals.h"
#include "platform/comm/comm.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/menu.h"
#include "terminal/log_globals.h"
#include "terminal/save_as_menu.h"
#include "util/control_chars.h"

#include <cstring>
#include <string>

namespace {

constexpr int TrimSize = 2000;

bool IsCaretKey(WPARAM key) {
    switch (key) {
    case VK_HOME:
    case VK_END:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

TMyEdit::TMyEdit(TWindow* AParent, int AnId, LPCSTR AText, int X, int Y, int W, int H,
                 WORD ATextLen, BOOL Multiline, TModule* AModule)
    : TEdit(AParent, AnId, AText, X, Y, W, H, ATextLen, Multiline, AModule) {}

void TMyEdit::Insert(LPCSTR text) {
    if (!text)
        return;
    std::size_t length = std::strlen(text);
    std::string cut;
    if (Capacity() > 0 && length > Capacity()) {
        length = Capacity();
        cut.assign(text, length);
        text = cut.c_str();
    }
    const char* const outer = pending_;
    const std::size_t outerLength = pendingLength_;
    pending_ = text;
    pendingLength_ = length;
    TEdit::Insert(text);
    pending_ = outer;
    pendingLength_ = outerLength;
}

void TMyEdit::SetupWindow() {
    TEdit::SetupWindow();
    hwndEditor = HWindow;
}

void TMyEdit::WMChar(RTMessage msg) {
    if (LogWriteOK)
        DefWndProc(msg);
    else
        MessageBeep(0);
}

void TMyEdit::WMKeydown(RTMessage msg) {
    const WPARAM key = msg.WParam & 0xFF;
    if (IsCaretKey(key))
        return;
    if (key == VK_NEXT)
        SendMessage(HWindow, WM_VSCROLL, SB_PAGEDOWN, 0);
    else if (key == VK_PRIOR)
        SendMessage(HWindow, WM_VSCROLL, SB_PAGEUP, 0);
    else
        DefWndProc(msg);
}

void TMyEdit::WMLButtonDown(RTMessage) {
    TEdit::DeleteSubText(-2, -2);
    TransmitCommChar(idCommDev, XON);
    StatusOutputHeld(false);
}

void TMyEdit::WMLButtonDblclk(RTMessage) {
    TransmitCommChar(idCommDev, XOFF);
    StatusOutputHeld(true);
    const int answer = MessageBox(HWindow,
                                  "Tnc output suspended. To resume, use Tnc/Resume, or click left "
                                  "mouse button inside main window.",
                                  "Notice", MB_ICONINFORMATION | MB_OKCANCEL);
    if (answer == IDCANCEL) {
        TransmitCommChar(idCommDev, XON);
        StatusOutputHeld(false);
    }
}

// The oldest positions go, whatever lines they split; the count of received
// characters follows, but Save As stays as it is.
void TMyEdit::TrimOldest() {
    LogWriteOK = 1;
    TEdit::DeleteSubText(0, TrimSize);
    LogWriteOK = 0;
    cbBytesRead -= TrimSize;
    TEdit::DeleteSubText(-2, -2);
}

// The length of the text, read at the caret once it is at the end.
int TMyEdit::TextLengthAtEnd() {
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    return end;
}

// Runs inside the insertion that did not fit. Trims until the text fits (an
// emptied log always takes it: Insert cut it to the capacity), then puts it
// in at the end. For an insertion made past Insert, the control puts its
// own text in once there is room.
void TMyEdit::ENErrSpace(RTMessage) {
    if (!pending_) {
        TrimOldest();
        return;
    }
    const std::string_view text(pending_, pendingLength_);
    do
        TrimOldest();
    while (TextLengthAtEnd() > 0 && TextLengthAtEnd() + text.size() > Capacity());
    TEdit::Insert(std::string(text).c_str());
}

void TMyEdit::CMEditClear(RTMessage msg) {
    cbBytesRead = 0;
    DoSaveAsMenuChange(MF_ENABLED);
    TEdit::CMEditClear(msg);
}

bool TMyEdit::Respond(const TResponseKey& key, RTMessage msg) {
    static const TResponseTable<TMyEdit> table{
        {MessageKey(WM_CHAR), &TMyEdit::WMChar},
        {MessageKey(WM_KEYDOWN), &TMyEdit::WMKeydown},
        {MessageKey(WM_LBUTTONDOWN), &TMyEdit::WMLButtonDown},
        {MessageKey(WM_LBUTTONDBLCLK), &TMyEdit::WMLButtonDblclk},
        {NotifyKey(EN_ERRSPACE), &TMyEdit::ENErrSpace},
        {CommandKey(CM_EDITCLEAR), &TMyEdit::CMEditClear},
    };
    return table.Dispatch(*this, key, msg) || TEdit::Respond(key, msg);
}
