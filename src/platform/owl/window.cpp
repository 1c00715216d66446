/*
 * Ties TWindow objects to Qt widgets. Create makes the widget through MakeWidget, attaches an
 * ObjectHandle as the HWND and a WindowBridge on the widget, sets up top-level attributes and then
 * creates the children. Messages sent to the handle come into WndProc. WndProc routes each one to
 * a Respond table by message, command, notification or child id, and falls back to the Def*Proc
 * methods. Destroy sends WM_DESTROY, destroys the children and then Detach drops the handle and
 * the widget; the object outlives its window.
 */
#include "platform/owl/window.h"
#include "platform/font/font_qt.h"
#include "platform/owl/application.h"
#include "platform/owl/icon.h"
#include "platform/owl/key_codes.h"
#include "platform/owl/menu_qt.h"
#include "platform/owl/timer.h"
#include "platform/owl/widget_text.h"
#include "platform/owl/window_bridge.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <algorithm>

namespace {

// The handle every window object owns while its window exists.
class ObjectHandle final : public WindowHandle {
public:
    explicit ObjectHandle(TWindow& window) : window_(window) {}
    // Each call builds a fresh TMessage with Result 0, so the value returned is whatever the
    // handlers leave in Result.
    long HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        TMessage m{this, msg, wParam, lParam, 0, nullptr};
        return window_.WndProc(m); // may delete the window and this handle
    }
    TWindow& Window() const { return window_; }
    QWidget* Widget() const override { return window_.Widget(); }

private:
    TWindow& window_;
};

constexpr int kDefaultWidth = 720;
constexpr int kDefaultHeight = 480;

// Only scroll areas react, and only to the six listed requests; triggerAction keeps the bar within
// its range.
void Scroll(QWidget* widget, WPARAM request) {
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    if (!area)
        return;
    QScrollBar* bar = area->verticalScrollBar();
    switch (request) {
    case SB_LINEUP:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case SB_LINEDOWN:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case SB_PAGEUP:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case SB_PAGEDOWN:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case SB_TOP:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case SB_BOTTOM:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        break;
    default:
        break;
    }
}

} // namespace

TWindow::TWindow(TWindow* parent, LPCSTR title, TModule* module)
    : Parent(parent), Title(title ? title : ""), module_(module) {
    // A window with a parent defaults to a visible child. A window without one gets a frame
    // without WS_VISIBLE, so it stays hidden until Show is called.
    Attr.Style = parent ? (WS_CHILD | WS_VISIBLE) : WS_OVERLAPPEDWINDOW;
    if (!module_)
        module_ = parent ? parent->GetModule() : GetApplicationObject();
    if (parent)
        parent->AddChild(this);
}

// Inside the destructor, the WM_DESTROY sent by Destroy reaches only TWindow's own Respond,
// because derived parts are already gone.
TWindow::~TWindow() {
    Destroy();
    while (!children_.empty())
        delete children_.back(); // each child leaves the list as it goes
    if (Parent)
        Parent->RemoveChild(this);
    DestroyMenu(Attr.Menu);
}

void TWindow::AddChild(TWindow* child) {
    children_.push_back(child);
}

void TWindow::RemoveChild(TWindow* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

TWindow* TWindow::ChildWithId(int id) const {
    for (TWindow* child : children_)
        if (child->Attr.Id == id)
            return child;
    return nullptr;
}

TApplication* TWindow::GetApplication() const {
    return GetApplicationObject();
}

bool TWindow::IsMainWindow() const {
    const TApplication* app = GetApplication();
    return app && app->MainWindow == this;
}

// For example, WS_POPUPWINDOW with a parent is top-level, while the default WS_CHILD | WS_VISIBLE
// of a parented window is not.
bool TWindow::IsTopLevel() const {
    return !Parent || (Attr.Style & WS_POPUP) || !(Attr.Style & WS_CHILD);
}

// Does nothing for a window that already has a handle. The handle is attached before WireWidget
// and SetupWindow, so those steps can already send messages.
BOOL TWindow::Create() {
    if (HWindow)
        return TRUE;
    QWidget* parentWidget = Parent ? Parent->Widget() : nullptr;
    QWidget* widget = MakeWidget(parentWidget);
    if (!widget)
        return FALSE;
    AttachWidget(widget, true);
    WireWidget();
    if (IsTopLevel())
        ApplyAttributes();
    SetupWindow();
    LayoutChildren();
    // Setup may have destroyed the window, which clears HWindow; that case returns FALSE without
    // showing the widget.
    if (!HWindow)
        return FALSE;
    if (Attr.Style & WS_VISIBLE)
        widget->show();
    return TRUE;
}

// A top-level window gets a QMainWindow so it can carry a menu bar and a status bar.
QWidget* TWindow::MakeWidget(QWidget* parentWidget) {
    if (IsTopLevel())
        return new QMainWindow(parentWidget);
    return new QWidget(parentWidget);
}

// ownsWidget decides whether Detach deletes the widget. The bridge lives on the widget, which is
// how HandleFromWidget finds the handle again.
void TWindow::AttachWidget(QWidget* widget, bool ownsWidget) {
    widget_ = widget;
    ownsWidget_ = ownsWidget;
    handle_ = std::make_unique<ObjectHandle>(*this);
    HWindow = handle_.get();
    bridge_ = new WindowBridge(widget, this);
}

void TWindow::TranslateInput(QWidget* eventSource) {
    if (bridge_)
        bridge_->TranslateInputOf(eventSource);
}

void TWindow::ApplyAttributes() {
    WNDCLASS windowClass;
    GetWindowClass(windowClass);
    widget_->setObjectName(QString::fromLatin1(GetClassName()));
    if (windowClass.hIcon)
        widget_->setWindowIcon(IconFromHandle(windowClass.hIcon));
    if (!Title.empty())
        widget_->setWindowTitle(FromBytes(Title));
    // Client-area geometry both ways: what NoteGeometry records, this restores.
    const bool placed = Attr.X != CW_USEDEFAULT && Attr.Y != CW_USEDEFAULT;
    // A size needs a positive W and H, and a position needs both X and Y. W 600, H 400 at X 10, Y
    // 20 gives a 600 by 400 window at 10, 20; with no size, a QMainWindow gets 720 by 480.
    const bool sized = Attr.W != CW_USEDEFAULT && Attr.W > 0 && Attr.H > 0;
    auto* frame = qobject_cast<QMainWindow*>(widget_);
    if (sized)
        widget_->resize(Attr.W, Attr.H);
    else if (frame) // a dialog keeps the size its template gives it
        widget_->resize(kDefaultWidth, kDefaultHeight);
    else if (placed)
        widget_->adjustSize();
    if (placed)
        widget_->setGeometry(QRect(QPoint(Attr.X, Attr.Y), widget_->size()));
    if (frame && Attr.Menu)
        frame->setMenuBar(BuildMenuBar(Attr.Menu, HWindow));
}

void TWindow::SetupWindow() {
    CreateChildren();
}

BOOL TWindow::CreateChildren() {
    BOOL ok = TRUE;
    // The list is copied because creating a child can change it. One failure makes the result
    // FALSE, but the other children are still made.
    const std::vector<TWindow*> children = children_;
    for (TWindow* child : children) {
        // Pop-up windows and dialogs are made by their opener, not with the parent.
        if (!child->HWindow && !child->IsTopLevel() && !child->Create())
            ok = FALSE;
    }
    return ok;
}

void TWindow::Show(int cmdShow) {
    if (!widget_)
        return;
    switch (cmdShow) {
    case SW_HIDE:
        widget_->hide();
        break;
    case SW_SHOWMINIMIZED:
        widget_->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget_->showMaximized();
        break;
    default:
        widget_->show();
        break;
    }
}

void TWindow::SetCaption(LPCSTR title) {
    Title = title ? title : "";
    if (widget_)
        SetTextBytes(Title);
}

// The new menu loads before the old one is released, so a failed load keeps the current menu.
// Without a QMainWindow the menu is only recorded.
BOOL TWindow::AssignMenu(LPCSTR menuName) {
    HMENU menu = LoadMenu(menuName);
    if (!menu) {
        qWarning("No menu resource named %s", menuName ? menuName : "(none)");
        return FALSE;
    }
    DestroyMenu(Attr.Menu);
    Attr.Menu = menu;
    if (auto* frame = qobject_cast<QMainWindow*>(widget_))
        frame->setMenuBar(BuildMenuBar(Attr.Menu, HWindow));
    return TRUE;
}

// Once HWindow is null a second call does nothing. WM_DESTROY goes out while the handle still
// works and before the children go; the children list is copied because handlers may change it.
void TWindow::Destroy() {
    if (!HWindow)
        return;
    SendMessage(HWindow, WM_DESTROY, 0, 0);
    const std::vector<TWindow*> children = children_;
    for (TWindow* child : children)
        child->Destroy();
    Detach();
}

void TWindow::Detach() {
    // Timers are keyed by the handle, so they are killed before the handle is cleared.
    KillWindowTimers(HWindow);
    if (bridge_)
        bridge_->Forget();
    bridge_ = nullptr;
    handle_.reset();
    HWindow = nullptr;
    // The widget may be in the middle of delivering the event that led here.
    if (widget_ && ownsWidget_) {
        widget_->hide();
        widget_->deleteLater();
    }
    widget_ = nullptr;
}

// Unlike Detach, this sends nothing and does not touch the widget or the bridge; it only drops the
// timers and the handle.
void TWindow::WidgetGone() {
    KillWindowTimers(HWindow);
    bridge_ = nullptr;
    widget_ = nullptr;
    handle_.reset();
    HWindow = nullptr;
}

void TWindow::NoteGeometry() {
    // A minimized, maximized or full-screen window keeps its last normal geometry.
    if (!widget_ || (widget_->windowState() &
                     (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QRect client = widget_->geometry();
    Attr.X = client.x();
    Attr.Y = client.y();
    Attr.W = client.width();
    Attr.H = client.height();
}

BOOL TWindow::CanClose() {
    for (TWindow* child : children_)
        if (child->HWindow && !child->CanClose())
            return FALSE;
    return TRUE;
}

void TWindow::CloseWindow() {
    if (!CanClose())
        return;
    // The main window is only destroyed, and its WM_DESTROY posts the quit. Any other window
    // deletes itself, so nothing may use the object afterwards.
    if (IsMainWindow())
        Destroy();
    else
        ShutDownWindow();
}

void TWindow::ShutDownWindow() {
    Destroy();
    delete this;
}

LPCSTR TWindow::GetClassName() {
    return "OWLWindow";
}

void TWindow::GetWindowClass(WNDCLASS& windowClass) {
    windowClass = WNDCLASS{};
    windowClass.lpszClassName = GetClassName();
}

long TWindow::WndProc(TMessage& msg) {
    if (msg.Message != WM_COMMAND) {
        if (!Respond(MessageKey(msg.Message), msg))
            DefWndProc(msg);
        return msg.Result;
    }
    // The whole wParam is the id. With wParam 510 and lParam 0 the message goes to
    // CommandKey(510). A report from control 101 with BN_CLICKED in the high word first offers
    // NotifyKey(BN_CLICKED) to child 101; only if that is unhandled does ChildKey(101) go to this
    // window.
    const int id = msg.WParam;
    if (msg.LParam == 0) { // a menu command
        if (!Respond(CommandKey(id), msg))
            DefCommandProc(msg);
        return msg.Result;
    }
    // A control's notification: the control's own handler first.
    if (TWindow* child = ChildWithId(id);
        child && child->Respond(NotifyKey(HIWORD(msg.LParam)), msg))
        return msg.Result;
    if (!Respond(ChildKey(id), msg))
        DefChildProc(msg);
    return msg.Result;
}

bool TWindow::Respond(const TResponseKey& key, RTMessage msg) {
    static const TResponseTable<TWindow> table{
        {MessageKey(WM_DESTROY), &TWindow::WMDestroy},
        {MessageKey(WM_CLOSE), &TWindow::WMClose},
    };
    return table.Dispatch(*this, key, msg);
}

void TWindow::WMDestroy(RTMessage msg) {
    if (IsMainWindow())
        PostQuitMessage(0);
    DefWndProc(msg);
}

void TWindow::WMClose(RTMessage) {
    CloseWindow();
}

// A message that stands for a Qt input event only delivers that event. Here WM_CLOSE destroys the
// window without asking CanClose.
void TWindow::DefWndProc(RTMessage msg) {
    if (msg.Origin) {
        msg.Origin->Deliver();
        return;
    }
    if (!widget_)
        return;
    switch (msg.Message) {
    case WM_SETFONT: {
        QFont font;
        if (FontFromHandle(msg.WParam, font))
            widget_->setFont(font);
        break;
    }
    case WM_VSCROLL:
        Scroll(widget_, msg.WParam);
        break;
    case WM_CLOSE:
        Destroy();
        break;
    case WM_KEYDOWN: {
        QKeyEvent key(QEvent::KeyPress, QtKeyOf(msg.WParam), Qt::NoModifier);
        if (bridge_)
            bridge_->DeliverUnfiltered(widget_, &key);
        break;
    }
    case WM_CHAR: {
        // Only the low byte counts, as a Latin-1 code: wParam 0xE9 and 0x1E9 both give U+00E9.
        const QString text(QChar(static_cast<char16_t>(msg.WParam & 0xFF)));
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        if (bridge_)
            bridge_->DeliverUnfiltered(widget_, &key);
        break;
    }
    default:
        break;
    }
}

// Menu commands and child reports that no handler takes end here without effect.
void TWindow::DefCommandProc(RTMessage) {}

void TWindow::DefChildProc(RTMessage) {}

// Hands a notification this child did not handle to the parent as a report from the child's id,
// and then to the parent's default.
void TWindow::DefNotificationProc(RTMessage msg) {
    if (Parent && !Parent->Respond(ChildKey(Attr.Id), msg))
        Parent->DefChildProc(msg);
}

std::string TWindow::GetTextBytes() const {
    return widget_ ? ToBytes(WidgetText(widget_)) : std::string();
}

void TWindow::SetTextBytes(std::string_view text) {
    if (widget_)
        SetWidgetText(widget_, FromBytes(text));
}

TWindow* WindowFromHandle(HWND hwnd) {
    if (!IsWindow(hwnd))
        return nullptr;
    auto* handle = dynamic_cast<ObjectHandle*>(hwnd);
    return handle ? &handle->Window() : nullptr;
}

HWND HandleFromWidget(const QWidget* widget) {
    if (!widget)
        return nullptr;
    // Only bridges directly on this widget count, and a bridge that reports no handle is skipped.
    for (WindowBridge* bridge : widget->findChildren<WindowBridge*>(Qt::FindDirectChildrenOnly))
        if (HWND hwnd = bridge->Handle())
            return hwnd;
    return nullptr;
}
