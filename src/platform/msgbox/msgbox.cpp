/*
 * Turns a MessageBox call into a MessageBoxCall and passes it to a replaceable handler. When no
 * handler is set, it builds a QMessageBox from the flags instead, and beeps go the same way, to a
 * beep handler or to QApplication::beep. The low four bits of the flags pick the buttons and the
 * next four the icon, and each button carries the id returned when it is clicked. Both handlers
 * live in function-local statics, so they exist on first use whatever the order of static
 * initialization.
 */
#include "platform/msgbox/msgbox.h"
#include "platform/text/byte_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

namespace {

MessageBoxHandler& BoxHandler() {
    static MessageBoxHandler handler;
    return handler;
}

BeepHandler& Beeper() {
    static BeepHandler handler;
    return handler;
}

// Only bits 0x00F0 are read. For example, MB_YESNO | MB_ICONQUESTION (0x0024) masks to 0x0020 and
// gives Question, and any value not listed gives no icon.
QMessageBox::Icon IconOf(UINT flags) {
    switch (flags & 0x00F0) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct Choice {
    QMessageBox::StandardButton button;
    int id;
};

// Only the low four bits are read, and any value not listed (MB_OK included) gives a single OK.
// The last entry is what ShowBox returns when the box is closed without a button, so for 0x0003
// (Yes, No, Cancel) closing returns IDCANCEL.
std::vector<Choice> ChoicesOf(UINT flags) {
    switch (flags & 0x000F) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNOCANCEL:
        return {
            {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

int ShowBox(const MessageBoxCall& call) {
    QWidget* owner = WidgetFromHandle(call.owner);
    // The box is parented to the owner's top-level window, or to none when the handle resolves to
    // no widget.
    QMessageBox box(IconOf(call.flags), FromBytes(call.caption), FromBytes(call.text),
                    QMessageBox::NoButton, owner ? owner->window() : nullptr);
    const std::vector<Choice> choices = ChoicesOf(call.flags);
    for (const Choice& choice : choices)
        box.addButton(choice.button);
    box.exec();
    // Maps the clicked button back to its id by comparing it with each standard button that was
    // added.
    for (const Choice& choice : choices)
        if (box.clickedButton() == box.button(choice.button))
            return choice.id;
    // Closed without a button: the box's way out.
    return choices.back().id;
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
    // A null text becomes empty, and a null or empty caption becomes "Error" before any handler
    // sees it, so a handler reads the caption that would be shown.
    const MessageBoxCall call{owner, text ? text : "", caption && *caption ? caption : "Error",
                              flags};
    // An empty std::function tests false, so with no handler set the real box is shown.
    return BoxHandler() ? BoxHandler()(call) : ShowBox(call);
}

void MessageBeep(UINT type) {
    if (Beeper())
        Beeper()(type);
    else
        QApplication::beep();
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    // The old handler is moved out before the new one is stored, so the caller can pass it back
    // later to restore it.
    MessageBoxHandler previous = std::move(BoxHandler());
    BoxHandler() = std::move(handler);
    return previous;
}

BeepHandler SetBeepHandler(BeepHandler handler) {
    BeepHandler previous = std::move(Beeper());
    Beeper() = std::move(handler);
    return previous;
}
