#include "platform/owl/window_bridge.h"
#include "platform/owl/key_codes.h"
#include "platform/owl/window.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

void InputOrigin::Deliver() {
    if (delivered_)
        return;
    delivered_ = true;
    if (receiver_ && event_)
        bridge_.DeliverUnfiltered(receiver_, event_);
}

WindowBridge::WindowBridge(QWidget* widget, TWindow* owner)
    : QObject(widget), widget_(widget), owner_(owner) {
    widget->installEventFilter(this);
}

WindowBridge::~WindowBridge() {
    if (owner_)
        owner_->WidgetGone();
}

HWND WindowBridge::Handle() const {
    return owner_ ? owner_->HWindow : nullptr;
}

void WindowBridge::TranslateInputOf(QWidget* source) {
    inputSources_.push_back(source);
    if (source != widget_)
        source->installEventFilter(this);
    // A scroll area's mouse events arrive at its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(source)) {
        inputSources_.push_back(area->viewport());
        area->viewport()->installEventFilter(this);
    }
}

void WindowBridge::DeliverUnfiltered(QObject* receiver, QEvent* event) {
    ++bypass_;
    QCoreApplication::sendEvent(receiver, event);
    --bypass_;
}

bool WindowBridge::eventFilter(QObject* watched, QEvent* event) {
    if (!owner_ || bypass_)
        return false;
    if (watched == widget_ && widget_->isWindow()) {
        switch (event->type()) {
        case QEvent::Close:
            // The user (or Qt) asks to close: the window's handlers decide.
            event->ignore();
            SendMessage(owner_->HWindow, WM_CLOSE, 0, 0);
            return true;
        case QEvent::Move:
        case QEvent::Resize:
            owner_->NoteGeometry();
            return false;
        default:
            break;
        }
    }
    if (std::find(inputSources_.begin(), inputSources_.end(), watched) != inputSources_.end())
        return OnInput(watched, event);
    return false;
}

bool WindowBridge::OnInput(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return OnKey(watched, event);
    case QEvent::ShortcutOverride:
        return OnShortcutOverride(event);
    case QEvent::MouseButtonPress:
        return OnMouse(watched, event, WM_LBUTTONDOWN);
    case QEvent::MouseButtonDblClick:
        return OnMouse(watched, event, WM_LBUTTONDBLCLK);
    default:
        return false;
    }
}

// One key press is WM_KEYDOWN and, for a key that types, WM_CHAR (or
// WM_SYSCHAR with Alt); the typing message carries the event to Qt.
bool WindowBridge::OnKey(QObject* watched, QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    const WPARAM vk = VirtualKeyOf(key->key());
    const int ch = CharOfKeyEvent(*key);
    if (vk == 0 && ch < 0)
        return false;
    event->accept(); // Qt must not pass the key to the parents as well
    const bool alt = key->modifiers() & Qt::AltModifier;
    if (alt && ch >= 0) {
        // Told at the shortcut check that comes before every key press; an
        // Alt letter never types.
        if (sysCharKey_ == key->key())
            sysCharKey_ = 0;
        else
            Dispatch(WM_SYSCHAR, static_cast<WPARAM>(ch), 0, nullptr, nullptr);
        return true;
    }
    if (ch < 0) {
        Dispatch(WM_KEYDOWN, vk, 0, watched, event);
        return true;
    }
    Dispatch(WM_KEYDOWN, vk, 0, nullptr, nullptr);
    if (owner_)
        Dispatch(WM_CHAR, static_cast<WPARAM>(ch), 0, watched, event);
    return true;
}

// Qt checks every key press for a shortcut first. Alt with a letter may be a
// menu mnemonic: WM_SYSCHAR is told here, and its default lets the menu have
// the key; a handler that keeps it stops the shortcut.
bool WindowBridge::OnShortcutOverride(QEvent* event) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int ch = CharOfKeyEvent(*key);
    if (!(key->modifiers() & Qt::AltModifier) || ch < 0)
        return false;
    sysCharKey_ = key->key();
    if (Dispatch(WM_SYSCHAR, static_cast<WPARAM>(ch), 0, nullptr, nullptr))
        return false;
    event->accept();
    return true;
}

bool WindowBridge::OnMouse(QObject* watched, QEvent* event, UINT message) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QPoint at = mouse->position().toPoint();
    event->accept();
    Dispatch(message, 0x0001, MAKELPARAM(static_cast<WORD>(at.x()), static_cast<WORD>(at.y())),
             watched, event);
    return true;
}

bool WindowBridge::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, QObject* receiver,
                            QEvent* event) {
    if (!owner_)
        return false;
    // Without an event (the WM_KEYDOWN before WM_CHAR, a shortcut check) the
    // default handling is only recorded.
    InputOrigin origin(*this, receiver, event);
    TMessage msg{owner_->HWindow, message, wParam, lParam, 0, &origin};
    owner_->WndProc(msg);
    return origin.Delivered();
}
