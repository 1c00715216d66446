#pragma once
// TMyEdit: the receive log. Read-only for the user: typed characters are
// refused with a beep, the caret keys do nothing, Page Up and Page Down
// scroll. A click resumes the TNC's output (XON), a double click suspends it
// (XOFF). When the log is full its oldest 2000 positions make room.
#include "platform/owl/edit.h"

#include <string_view>

class TMyEdit : public TEdit {
public:
    TMyEdit(TWindow* AParent, int AnId, LPCSTR AText, int X, int Y, int W, int H, WORD ATextLen,
            BOOL Multiline, TModule* AModule = nullptr);

    HWND hwndEditor = nullptr; // the control's own window, once it exists

    // As TEdit::Insert, remembering the text so that the out-of-space
    // handler puts that very text in again. A text longer than the whole
    // log is cut to the log's capacity.
    void Insert(LPCSTR text);

    void SetupWindow() override;
    void WMChar(RTMessage msg);
    void WMKeydown(RTMessage msg);
    void WMLButtonDown(RTMessage msg);
    void WMLButtonDblclk(RTMessage msg);
    void ENErrSpace(RTMessage msg) override;
    void CMEditClear(RTMessage msg) override;

    bool Respond(const TResponseKey& key, RTMessage msg) override;

private:
    void TrimOldest();
    int TextLengthAtEnd();

    const char* pending_ = nullptr; // the text Insert is putting in, while it runs
    std::size_t pendingLength_ = 0;
};
