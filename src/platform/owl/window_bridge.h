#pragma once
// Between a widget and its window object: Qt events that mean something to
// the program (close, move, size, keys and mouse) become messages to the
// object. Lives as a child of the widget, so it goes when the widget goes.
#include "platform/owl/messages.h"
#include <QObject>
#include <vector>

class QEvent;
class QWidget;
class TWindow;
class WindowBridge;

// The Qt event behind a key or mouse message; DefWndProc delivers it.
class InputOrigin {
public:
    InputOrigin(WindowBridge& bridge, QObject* receiver, QEvent* event)
        : bridge_(bridge), receiver_(receiver), event_(event) {}
    // Gives the event Qt's own handling, at most once.
    void Deliver();
    bool Delivered() const { return delivered_; }

private:
    WindowBridge& bridge_;
    QObject* receiver_;
    QEvent* event_;
    bool delivered_ = false;
};

class WindowBridge : public QObject {
    Q_OBJECT // found among a widget's children by type

        public : WindowBridge(QWidget* widget, TWindow* owner);
    ~WindowBridge() override;

    // The object is going; from now on events are left to Qt.
    void Forget() { owner_ = nullptr; }
    HWND Handle() const;
    // Key and mouse events of source become messages for the owner.
    void TranslateInputOf(QWidget* source);
    // Sends an event to receiver without turning it into a message again.
    void DeliverUnfiltered(QObject* receiver, QEvent* event);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnInput(QObject* watched, QEvent* event);
    bool OnKey(QObject* watched, QEvent* event);
    bool OnShortcutOverride(QEvent* event);
    bool OnMouse(QObject* watched, QEvent* event, UINT message);
    // Dispatches one message; true when the handlers left it to Qt.
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, QObject* receiver, QEvent* event);

    QWidget* widget_;
    TWindow* owner_;
    int bypass_ = 0;
    std::vector<QObject*> inputSources_;
    int sysCharKey_ = 0; // Alt key already told as WM_SYSCHAR by its shortcut check
};
