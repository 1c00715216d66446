/*
 * Registers each window handle while it lives, so IsWindow, SendMessage and WidgetFromHandle
 * answer 0 or null for a handle already destroyed instead of calling into it.
 */
#include "platform/wintypes.h"

#include <unordered_set>

namespace {
std::unordered_set<const WindowHandle*>& liveHandles() {
    static std::unordered_set<const WindowHandle*> handles;
    return handles;
}
} // namespace

WindowHandle::WindowHandle() {
    liveHandles().insert(this);
}

WindowHandle::~WindowHandle() {
    liveHandles().erase(this);
}

BOOL IsWindow(HWND hwnd) {
    return hwnd && liveHandles().count(hwnd) ? TRUE : FALSE;
}

long SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return IsWindow(hwnd) ? hwnd->HandleMessage(msg, wParam, lParam) : 0;
}

QWidget* WidgetFromHandle(HWND hwnd) {
    return IsWindow(hwnd) ? hwnd->Widget() : nullptr;
}
