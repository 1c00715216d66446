#pragma once
// Window messages, notification codes and the message record handlers get.
// The numbers are the ones the program's documents use.
#include "platform/wintypes.h"

using LONG = std::int32_t;

constexpr WORD LOWORD(LPARAM l) {
    return static_cast<WORD>(static_cast<std::uint32_t>(l) & 0xFFFF);
}
constexpr WORD HIWORD(LPARAM l) {
    return static_cast<WORD>(static_cast<std::uint32_t>(l) >> 16);
}
constexpr LPARAM MAKELONG(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<std::uint32_t>(low) |
                               (static_cast<std::uint32_t>(high) << 16));
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return MAKELONG(low, high);
}

// Window messages.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;

// WM_VSCROLL requests.
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_BOTTOM = 7;

// Notification codes a control reports in the high word of WM_COMMAND's lParam.
constexpr WORD BN_CLICKED = 0;
constexpr WORD EN_ERRSPACE = 0x0500;

// Virtual-key codes of WM_KEYDOWN.
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_MENU = 0x12;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F1 = 0x70;

// Commands of the file and edit windows' menus.
constexpr int CM_EDITCUT = 24320;
constexpr int CM_EDITCOPY = 24321;
constexpr int CM_EDITPASTE = 24322;
constexpr int CM_EDITDELETE = 24323;
constexpr int CM_EDITCLEAR = 24324;
constexpr int CM_EDITUNDO = 24325;
constexpr int CM_EDITFIND = 24326;
constexpr int CM_EDITFINDNEXT = 24328;
constexpr int CM_FILENEW = 24329;
constexpr int CM_FILEOPEN = 24330;
constexpr int CM_FILESAVE = 24333;
constexpr int CM_FILESAVEAS = 24334;
constexpr int CM_EXIT = 24340;

// Window styles: only the bits that decide what kind of Qt window is made.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_SYSMENU;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;

// Position or size left to the system.
constexpr int CW_USEDEFAULT = -32768;

// Show commands.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOW = 5;

class InputOrigin;

// One message as a handler sees it. Result is what SendMessage returns.
struct TMessage {
    HWND Receiver = nullptr;
    UINT Message = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    long Result = 0;
    // Set by the platform when the message stands for a key or mouse event of
    // the widget; DefWndProc hands that event to Qt's own handling.
    InputOrigin* Origin = nullptr;
};
using RTMessage = TMessage&;
