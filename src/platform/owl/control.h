#pragma once
// TControl: a control window. It is either made by Create at a place in its
// parent, or (the resource-id constructor) bound to the dialog item with its
// id when the parent dialog's window is made.
#include "platform/owl/window.h"

class TControl : public TWindow {
public:
    TControl(TWindow* parent, int id, LPCSTR title, int x, int y, int w, int h,
             TModule* module = nullptr);
    TControl(TWindow* parent, int resourceId, TModule* module = nullptr);

    // Binds to the dialog item, or makes the control; FALSE (and a line on
    // standard error) when the dialog has no item with the id.
    BOOL Create() override;
    bool FromResource() const { return fromResource_; }

private:
    BOOL BindToDialogItem();
    bool fromResource_;
};
