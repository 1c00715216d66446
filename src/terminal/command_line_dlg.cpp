#include "terminal/command_line_dlg.h"

#include "app/globals.h"
#include "app/menu_ids.h"
#include "app/menu_items.h"
#include "app/status_line.h"
#include "app/tnc_control.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "platform/owl/win_api.h"
#include "terminal/command_globals.h"

#include <cstring>

namespace {
constexpr int ID_SEND = 707; // the hidden default button: Enter
constexpr int ID_CTRLC = 709;
constexpr int ID_EDIT = 710;
// The counter and the Converse button share this id. The counter stands
// first in the template, so setting the number of 711 sets the counter,
// while the button still reports its clicks as 711.
constexpr int ID_COUNTER = 711;
constexpr int ID_CONVERSE = 711;
constexpr int ID_CLOSE = 705;
constexpr WORD CommandTextLen = 260;
constexpr WORD CounterTextLen = 3;
} // namespace

TCmdEdit::TCmdEdit(TWindow* parent, int resourceId, WORD textLen)
    : TEdit(parent, resourceId, textLen), nchar(0) {}

void TCmdEdit::SetupWindow() {
    TEdit::SetupWindow();
    hwndCommandEdit = HWindow;
    nchar = 0;
}

void TCmdEdit::WMChar(RTMessage msg) {
    DefWndProc(msg);
    // Escape closes the dialog, and this field with it.
    if (hwndCommandWindow)
        ShowCount();
}

void TCmdEdit::ShowCount() {
    nchar = static_cast<std::int16_t>(GetTextLen());
    SetDlgItemInt(hwndCommandWindow, ID_COUNTER, static_cast<UINT>(nchar), TRUE);
}

void TCmdEdit::WMKeydown(RTMessage msg) {
    const WPARAM key = msg.WParam & 0xFF;
    if (key == VK_UP) {
        char typed[CommandTextLen];
        const int n = GetText(typed, sizeof typed);
        Recall(history_.Older(std::string_view(typed, static_cast<std::size_t>(n))));
    } else if (key == VK_DOWN) {
        Recall(history_.Newer());
    } else {
        DefWndProc(msg);
    }
}

// A recalled line is the field's text to edit and send; the history keeps its own copy.
void TCmdEdit::Recall(const std::optional<std::string>& line) {
    if (!line)
        return;
    SetText(line->c_str());
    ShowCount();
}

void TCmdEdit::Remember(const char* line, int n) {
    history_.Add(std::string_view(line, static_cast<std::size_t>(n)));
    SaveCommandHistory(history_);
}

bool TCmdEdit::Respond(const TResponseKey& key, RTMessage msg) {
    static const TResponseTable<TCmdEdit> table{
        {MessageKey(WM_CHAR), &TCmdEdit::WMChar},
        {MessageKey(WM_KEYDOWN), &TCmdEdit::WMKeydown},
    };
    return table.Dispatch(*this, key, msg) || TEdit::Respond(key, msg);
}

TCommandLineDlg::TCommandLineDlg(TWindow* AParent, LPCSTR AName) : TDialog(AParent, AName) {
    Editor = new TCmdEdit(this, ID_EDIT, CommandTextLen);
    Static = new TStatic(this, ID_COUNTER, CounterTextLen);
    ++numSubWindowsOpen;
    EnableCommand(CM_CommandLine, MF_GRAYED);
}

TCommandLineDlg::~TCommandLineDlg() {
    EnableCommand(CM_CommandLine, MF_ENABLED);
    --numSubWindowsOpen;
    delete Static;
    delete Editor;
    hwndCommandWindow = nullptr;
    hwndCommandEdit = nullptr;
}

void TCommandLineDlg::SetupWindow() {
    TDialog::SetupWindow();
    hwndCommandWindow = HWindow;
    SetDlgItemInt(HWindow, ID_COUNTER, 0, TRUE);
}

// The line goes out as typed with a carriage return; the TNC's echo shows it.
void TCommandLineDlg::Send(RTMessage) {
    char buffer[270];
    const int n = Editor->GetText(buffer, CommandTextLen);
    Editor->DeleteSubText(0, n);
    SetDlgItemInt(HWindow, ID_COUNTER, 0, TRUE);
    Editor->Remember(buffer, n);
    StatusCommandSent(buffer, n);
    buffer[n] = '\r';
    WriteComm(idCommDev, buffer, n + 1);
}

void TCommandLineDlg::Close(RTMessage msg) {
    Ok(msg);
}

void TCommandLineDlg::Ctrl_C(RTMessage) {
    DoControlC();
}

void TCommandLineDlg::Converse(RTMessage) {
    DoControlC();
    TurnOnConverse();
    SetFocus(hwndCommandEdit);
}

bool TCommandLineDlg::Respond(const TResponseKey& key, RTMessage msg) {
    static const TResponseTable<TCommandLineDlg> table{
        {ChildKey(ID_SEND), &TCommandLineDlg::Send},
        {ChildKey(ID_CLOSE), &TCommandLineDlg::Close},
        {ChildKey(ID_CTRLC), &TCommandLineDlg::Ctrl_C},
        {ChildKey(ID_CONVERSE), &TCommandLineDlg::Converse},
    };
    return table.Dispatch(*this, key, msg) || TDialog::Respond(key, msg);
}
