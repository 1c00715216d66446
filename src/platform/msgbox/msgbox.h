#pragma once
// Message boxes and beeps. Every box and beep goes through one replaceable
// handler, so a test can read each box (text, caption, flags) and answer it.
#include "platform/wintypes.h"
#include <functional>
#include <string>

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONASTERISK = MB_ICONINFORMATION;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a box and returns the button pressed. An empty or null caption shows "Error".
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
void MessageBeep(UINT type);

struct MessageBoxCall {
    HWND owner;
    std::string text;
    std::string caption; // as shown: "Error" when none was given
    UINT flags;
};
using MessageBoxHandler = std::function<int(const MessageBoxCall&)>;
using BeepHandler = std::function<void(UINT type)>;

// Replaces the real box (a QMessageBox) and the real beep; an empty function
// puts the real one back. Returns the handler that was in place.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
BeepHandler SetBeepHandler(BeepHandler handler);
