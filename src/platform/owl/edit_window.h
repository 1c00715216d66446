#pragma once
// TEditWindow: a window whose client area is one edit control, Editor. A
// derived window may delete Editor in its constructor and put its own
// control (with parent this window) in its place; whatever Editor is when
// the window is made fills the client area. Menu commands the window has no
// handler for go to the editor (cut, copy, paste, clear...).
#include "platform/owl/edit.h"
#include <string>

constexpr int ID_EDITOR = 4084;

class TEditWindow : public TWindow {
public:
    TEditWindow(TWindow* parent, LPCSTR title, TModule* module = nullptr);

    TEdit* Editor;

    virtual void CMEditFind(RTMessage msg);
    virtual void CMEditFindNext(RTMessage msg);
    bool Respond(const TResponseKey& key, RTMessage msg) override;
    void DefCommandProc(RTMessage msg) override;

protected:
    void LayoutChildren() override;

private:
    void FindText();
    std::string findText_;
};
