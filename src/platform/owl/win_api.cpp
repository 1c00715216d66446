/*
 * Implements the handle-based window calls over Qt widgets and TWindow objects. Texts of whole
 * windows come from the TWindow behind the handle. Dialog items are found by control id under the
 * dialog's widget; they are read through their TWindow when they have one, or straight from the
 * widget otherwise. All copies go through BoundedCopy.
 */
#include "platform/owl/win_api.h"
#include "platform/owl/dialog_loader.h"
#include "platform/owl/item_number.h"
#include "platform/owl/widget_text.h"
#include "platform/owl/window.h"
#include "util/bounded_copy.h"

#include <QApplication>
#include <QWidget>
#include <optional>
#include <string>

namespace {

// A window object's own text where there is one (an edit control's model),
// otherwise what the widget shows.
std::string TextOf(QWidget* widget) {
    // Text held by the window object is used in preference to what the widget shows.
    if (TWindow* window = WindowFromHandle(HandleFromWidget(widget)))
        return window->GetTextBytes();
    return widget ? ToBytes(WidgetText(widget)) : std::string();
}

void SetTextOf(QWidget* widget, std::string_view text) {
    if (TWindow* window = WindowFromHandle(HandleFromWidget(widget)))
        window->SetTextBytes(text);
    else if (widget)
        SetWidgetText(widget, FromBytes(text));
}

QWidget* DialogItem(HWND dialog, int id) {
    return FindControl(WidgetFromHandle(dialog), id);
}

} // namespace

// Climbs from Qt's focus widget to the nearest ancestor that has a handle, so focus on an inner
// widget of a control reports that control.
HWND GetFocus() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (HWND hwnd = HandleFromWidget(w))
            return hwnd;
    return nullptr;
}

HWND SetFocus(HWND hwnd) {
    const HWND previous = GetFocus();
    if (QWidget* widget = WidgetFromHandle(hwnd)) {
        // The top-level window is activated first so that the focus takes effect while another
        // window is active.
        widget->window()->activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

BOOL BringWindowToTop(HWND hwnd) {
    QWidget* widget = WidgetFromHandle(hwnd);
    if (!widget)
        return FALSE;
    widget->window()->raise();
    widget->window()->activateWindow();
    return TRUE;
}

BOOL DestroyWindow(HWND hwnd) {
    TWindow* window = WindowFromHandle(hwnd);
    if (!window)
        return FALSE;
    window->Destroy();
    return TRUE;
}

// The rectangle and the erase flag are ignored; the whole widget is repainted.
BOOL InvalidateRect(HWND hwnd, const RECT*, BOOL) {
    QWidget* widget = WidgetFromHandle(hwnd);
    if (!widget)
        return FALSE;
    widget->update();
    return TRUE;
}

// An unknown handle copies an empty text.
int GetWindowText(HWND hwnd, LPSTR buffer, int size) {
    TWindow* window = WindowFromHandle(hwnd);
    return BoundedCopy(buffer, size, window ? window->GetTextBytes() : std::string());
}

int GetWindowTextLength(HWND hwnd) {
    TWindow* window = WindowFromHandle(hwnd);
    return window ? static_cast<int>(window->GetTextBytes().size()) : 0;
}

void SetWindowText(HWND hwnd, LPCSTR text) {
    if (TWindow* window = WindowFromHandle(hwnd))
        window->SetTextBytes(text ? text : "");
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    QWidget* item = DialogItem(dialog, id);
    return BoundedCopy(buffer, size, item ? TextOf(item) : std::string());
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (QWidget* item = DialogItem(dialog, id))
        SetTextOf(item, text ? text : "");
}

// The number is cast to UINT: "-5" read as signed gives 4294967291, which a caller that casts back
// to int sees as -5.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    QWidget* item = DialogItem(dialog, id);
    const std::optional<long> value =
        item ? ReadItemNumber(TextOf(item), isSigned != FALSE) : std::nullopt;
    if (translated)
        *translated = value ? TRUE : FALSE;
    return value ? static_cast<UINT>(*value) : 0;
}

// For signed output the value is taken as an int: 4294967295 prints as "-1" when signed and as
// "4294967295" when unsigned.
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    const std::string text =
        isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    SetDlgItemText(dialog, id, text.c_str());
}

void SetAccessibleName(HWND hwnd, LPCSTR name) {
    if (QWidget* widget = WidgetFromHandle(hwnd))
        widget->setAccessibleName(FromBytes(name ? name : ""));
}
