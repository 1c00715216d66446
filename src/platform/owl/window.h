#pragma once
// TWindow: a window object. The object exists first; Create() makes its Qt
// widget and its window handle, then SetupWindow runs (which creates the
// child windows). Messages sent to the handle reach the handlers bound in the
// class's response table (see response.h), or DefWndProc.
#include "platform/owl/menu.h"
#include "platform/owl/module.h"
#include "platform/owl/response.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QWidget;
class TApplication;
class WindowBridge;

struct WNDCLASS {
    UINT style = 0;
    HICON hIcon = nullptr;
    LPCSTR lpszMenuName = nullptr;
    LPCSTR lpszClassName = nullptr;
};

// Creation attributes. X, Y, W, H follow the window while it is moved and
// sized in its normal state (not minimized or maximized).
struct TWindowAttr {
    DWORD Style = 0;
    int X = CW_USEDEFAULT;
    int Y = CW_USEDEFAULT;
    int W = CW_USEDEFAULT;
    int H = CW_USEDEFAULT;
    HMENU Menu = nullptr;
    int Id = 0;
};

class TWindow;
using TWindowsObject = TWindow;
using PTWindowsObject = TWindow*;
using PTWindow = TWindow*;

class TWindow {
public:
    // Without a parent the window is a main window (WS_OVERLAPPEDWINDOW);
    // with one it is a visible child (WS_CHILD | WS_VISIBLE) unless the style
    // is changed to WS_POPUP before Create.
    TWindow(TWindow* parent, LPCSTR title, TModule* module = nullptr);
    // Destroys the window if it still exists, then deletes the child objects
    // the derived class has not deleted itself.
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TWindowAttr Attr;
    HWND HWindow = nullptr; // 0 while the window does not exist
    TWindow* Parent;
    std::string Title;
    int Status = 0;

    // Makes the window; FALSE (and a line on standard error) when it cannot.
    virtual BOOL Create();
    // Destroys the window (WM_DESTROY first, then the children); the object stays.
    virtual void Destroy();
    virtual void SetupWindow();
    void Show(int cmdShow);
    void SetCaption(LPCSTR title);
    // Gives the window the named menu resource; FALSE if there is none.
    BOOL AssignMenu(LPCSTR menuName);

    virtual BOOL CanClose();
    // The close the user asks for: CanClose, then destroy. A main window
    // object stays (the application deletes it); any other is deleted.
    virtual void CloseWindow();
    // Destroys the window and deletes the object.
    virtual void ShutDownWindow();

    virtual LPCSTR GetClassName();
    virtual void GetWindowClass(WNDCLASS& windowClass);
    TModule* GetModule() const { return module_; }
    TApplication* GetApplication() const;
    bool IsMainWindow() const;

    const std::vector<TWindow*>& ChildList() const { return children_; }
    // The first child object with that control id.
    TWindow* ChildWithId(int id) const;

    // Message handling. WndProc dispatches a message to the response tables;
    // what no handler takes gets DefWndProc.
    virtual long WndProc(TMessage& msg);
    virtual bool Respond(const TResponseKey& key, RTMessage msg);
    virtual void DefWndProc(RTMessage msg);
    virtual void DefCommandProc(RTMessage msg);
    virtual void DefChildProc(RTMessage msg);
    virtual void DefNotificationProc(RTMessage msg);
    virtual void WMDestroy(RTMessage msg);
    virtual void WMClose(RTMessage msg);

    // The window's text as bytes (Latin-1): a caption, a control's text.
    virtual std::string GetTextBytes() const;
    virtual void SetTextBytes(std::string_view text);

    // Platform side: the widget while the window exists.
    QWidget* Widget() const { return widget_; }
    // Attaches an existing widget (a dialog's control) as this window.
    void AttachWidget(QWidget* widget, bool ownsWidget);
    // Called by the bridge when Qt deleted the widget under the object.
    void WidgetGone();
    // Called by the bridge when the user moved or sized a top-level window.
    void NoteGeometry();

protected:
    // The widget Create makes; the default is a main-window frame for
    // top-level windows and a plain widget for children.
    virtual QWidget* MakeWidget(QWidget* parentWidget);
    // Right after the widget is attached, before SetupWindow: connects the
    // widget's signals and events to the window.
    virtual void WireWidget() {}
    // After SetupWindow: lets a window place its children (an edit window
    // makes its editor fill the client area).
    virtual void LayoutChildren() {}
    // Creates the children (or binds them to their dialog items); FALSE if one failed.
    virtual BOOL CreateChildren();
    // Key and mouse events of the widget become WM_KEYDOWN, WM_CHAR,
    // WM_LBUTTONDOWN... for this window's handlers.
    void TranslateInput(QWidget* eventSource);
    bool IsTopLevel() const;

private:
    void AddChild(TWindow* child);
    void RemoveChild(TWindow* child);
    void ApplyAttributes();
    void Detach();

    TModule* module_;
    std::vector<TWindow*> children_;
    QWidget* widget_ = nullptr;
    bool ownsWidget_ = false;
    std::unique_ptr<WindowHandle> handle_;
    WindowBridge* bridge_ = nullptr;
};

// The object behind a window handle; null for 0 or a handle of another kind.
TWindow* WindowFromHandle(HWND hwnd);
// The handle of the window object a widget stands for; 0 if none.
HWND HandleFromWidget(const QWidget* widget);
