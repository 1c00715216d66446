#pragma once
// Window calls on handles: focus, order, destruction, texts of windows and
// dialog items. Every text copy into the caller's buffer is bounded.
#include "platform/owl/messages.h"

HWND SetFocus(HWND hwnd); // returns the window that had the focus
HWND GetFocus();          // 0 when no window of ours has it
BOOL BringWindowToTop(HWND hwnd);
BOOL DestroyWindow(HWND hwnd); // the window goes; its object stays
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);

int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
void SetWindowText(HWND hwnd, LPCSTR text);

// Dialog items by control id (the first with that id in the template).
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
// Reads the item's text as a 16-bit number: blanks, an optional minus sign
// (only when isSigned), decimal digits, blanks. *translated is FALSE (and
// the result 0) for anything else or a number out of range.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);

// Character classes of the program's text (Latin-1, as shown): the letters
// of Latin-1, and letters or the decimal digits 0 to 9.
BOOL IsCharAlpha(char ch);
BOOL IsCharAlphaNumeric(char ch);

// The name a screen reader gives the window: for a control with no label of
// its own, such as the receive log. Latin-1, as the program's texts are.
void SetAccessibleName(HWND hwnd, LPCSTR name);
