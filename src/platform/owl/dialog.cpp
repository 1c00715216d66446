/*
 * Gives a dialog a widget built from its template, loaded by name and parented to the parent's
 * top-level window. Modal use goes through Execute, which makes the widget, runs QDialog::exec
 * unless the dialog has already ended, and destroys it; ShutDownWindow records the result and ends
 * that loop. Modeless dialogs are shown by Create and torn down through TWindow::ShutDownWindow.
 * Clicks on buttons that carry a ctrlId become WM_COMMAND messages, which Respond routes to Ok and
 * Cancel for ids 1 and 2.
 */
#include "platform/owl/dialog.h"
#include "platform/owl/dialog_loader.h"

#include <QAbstractButton>

TDialog::TDialog(TWindow* parent, LPCSTR name, TModule* module)
    : TWindow(parent, nullptr, module), ResourceName(name ? name : "") {
    // A dialog is a window of its own, owned by its parent.
    Attr.Style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
}

TDialog::TDialog(TWindow* parent, int resourceId, TModule* module)
    : TDialog(parent, std::to_string(resourceId).c_str(), module) {}

QWidget* TDialog::MakeWidget(QWidget* parentWidget) {
    return LoadDialogTemplate(ResourceName, parentWidget ? parentWidget->window() : nullptr);
}

void TDialog::WireWidget() {
    // The frame sends Enter and Escape to this handle. Buttons with no ctrlId (ControlId -1)
    // report nothing, and each lambda holds the handle and id rather than the object.
    if (auto* frame = dynamic_cast<DialogFrame*>(Widget()))
        frame->SetTarget(HWindow);
    const HWND target = HWindow;
    for (QAbstractButton* button : Widget()->findChildren<QAbstractButton*>()) {
        const int id = ControlId(button);
        if (id < 0)
            continue;
        QObject::connect(button, &QAbstractButton::clicked, button, [target, id] {
            SendMessage(target, WM_COMMAND, static_cast<WPARAM>(id), MAKELONG(1, BN_CLICKED));
        });
    }
}

LPCSTR TDialog::GetClassName() {
    return ResourceName.c_str();
}

BOOL TDialog::Create() {
    if (!TWindow::Create())
        return FALSE;
    if (!IsModal && Widget())
        Widget()->show();
    return TRUE;
}

int TDialog::Execute() {
    IsModal = TRUE;
    ended_ = false;
    // A loop that ends without ShutDownWindow leaves IDCANCEL as the result.
    result_ = IDCANCEL;
    // TWindow::Create is called rather than this class's Create, so a modal dialog is not shown
    // modeless before its loop.
    if (!TWindow::Create())
        return -1;
    // SetupWindow may already have ended the dialog.
    if (auto* frame = qobject_cast<QDialog*>(Widget()); frame && !ended_)
        frame->exec();
    // The result is read before Destroy tears the window down.
    const int result = result_;
    Destroy();
    return result;
}

bool TDialog::Respond(const TResponseKey& key, RTMessage msg) {
    static const TResponseTable<TDialog> table{
        {ChildKey(IDOK), &TDialog::Ok},
        {ChildKey(IDCANCEL), &TDialog::Cancel},
    };
    return table.Dispatch(*this, key, msg) || TWindow::Respond(key, msg);
}

void TDialog::Ok(RTMessage) {
    // Ok goes through CanClose, while Cancel ends the dialog without asking.
    CloseWindow(IDOK);
}

void TDialog::Cancel(RTMessage) {
    ShutDownWindow(IDCANCEL);
}

void TDialog::CloseWindow(int result) {
    if (CanClose())
        ShutDownWindow(result);
}

void TDialog::ShutDownWindow(int result) {
    // A modeless dialog keeps no result.
    if (!IsModal) {
        TWindow::ShutDownWindow();
        return;
    }
    result_ = result;
    ended_ = true;
    // done ends a running exec with the result. When SetupWindow ends the dialog before exec,
    // ended_ keeps Execute from entering the loop.
    if (auto* frame = qobject_cast<QDialog*>(Widget()))
        frame->done(result);
}

// The close box and WM_CLOSE mean Cancel, as in a Windows dialog.
void TDialog::WMClose(RTMessage) {
    SendMessage(HWindow, WM_COMMAND, IDCANCEL, MAKELONG(1, BN_CLICKED));
}
