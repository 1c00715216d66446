#pragma once
// The few plain types and handles the program's calls are shaped around.
#include <cstdint>

class QWidget;

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using WPARAM = std::uint16_t;
using LPARAM = std::int32_t;
using LPSTR = char*;
using LPCSTR = const char*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// A window handle. Every window object of the platform owns one; the handle
// receives the messages other parts send it (the comm driver's notification
// among them). 0 is no window.
class WindowHandle {
public:
    WindowHandle();
    virtual ~WindowHandle();
    WindowHandle(const WindowHandle&) = delete;
    WindowHandle& operator=(const WindowHandle&) = delete;

    virtual long HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    // The widget that shows the window; null for a handle without one.
    virtual QWidget* Widget() const { return nullptr; }
};
using HWND = WindowHandle*;

// True while the handle belongs to a live window: messages are only delivered
// to windows that still exist.
BOOL IsWindow(HWND hwnd);
// Delivers a message to a live window at once; 0 when the window is gone.
long SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The widget behind a live window, for the platform's Qt pieces (message
// boxes, the font chooser, the window classes); null for 0 or a window that
// is gone.
QWidget* WidgetFromHandle(HWND hwnd);

constexpr UINT WM_COMMNOTIFY = 0x0044;
constexpr LPARAM CN_RECEIVE = 0x0001;
constexpr LPARAM CN_TRANSMIT = 0x0002;
constexpr LPARAM CN_EVENT = 0x0004;

// Font description in its 16-bit layout, as stored in the profile.
struct LOGFONT {
    std::int16_t lfHeight;
    std::int16_t lfWidth;
    std::int16_t lfEscapement;
    std::int16_t lfOrientation;
    std::int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[32];
};

struct RECT {
    std::int16_t left;
    std::int16_t top;
    std::int16_t right;
    std::int16_t bottom;
};
