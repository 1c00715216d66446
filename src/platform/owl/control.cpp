/*
 * Makes a control window in one of two ways, chosen by the constructor. With a position and size,
 * it creates its own widget through TWindow::Create. The resource-id form instead attaches to the
 * widget already loaded from the parent dialog's template, found by its ctrlId.
 */
#include "platform/owl/control.h"
#include "platform/owl/dialog_loader.h"

#include <QWidget>

TControl::TControl(TWindow* parent, int id, LPCSTR title, int x, int y, int w, int h,
                   TModule* module)
    : TWindow(parent, title, module), fromResource_(false) {
    Attr.Id = id;
    Attr.X = x;
    Attr.Y = y;
    Attr.W = w;
    Attr.H = h;
}

TControl::TControl(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module), fromResource_(true) {
    Attr.Id = resourceId;
}

BOOL TControl::Create() {
    // A control that already has a handle is not made again.
    if (HWindow)
        return TRUE;
    if (fromResource_)
        return BindToDialogItem();
    if (!TWindow::Create())
        return FALSE;
    // The geometry is applied only when both width and height are positive; otherwise the widget
    // keeps its own size.
    if (Attr.W > 0 && Attr.H > 0)
        Widget()->setGeometry(Attr.X, Attr.Y, Attr.W, Attr.H);
    return TRUE;
}

BOOL TControl::BindToDialogItem() {
    QWidget* dialog = Parent ? Parent->Widget() : nullptr;
    QWidget* item = FindControl(dialog, Attr.Id);
    if (!item) {
        qWarning("Dialog %s has no control with id %d",
                 dialog ? qPrintable(dialog->objectName()) : "(not made)", Attr.Id);
        return FALSE;
    }
    // The item is attached before WireWidget and SetupWindow, so both work on the template's
    // widget.
    AttachWidget(item, false);
    WireWidget();
    SetupWindow();
    return HWindow ? TRUE : FALSE;
}
