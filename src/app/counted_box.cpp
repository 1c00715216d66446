/*
 * Raises numSubWindowsOpen by one for each live CountedSubWindow; CountedMessageBox holds one for
 * the length of its MessageBox call.
 */
#include "app/counted_box.h"

#include "app/globals.h"
#include "platform/msgbox/msgbox.h"

CountedSubWindow::CountedSubWindow() {
    ++numSubWindowsOpen;
}

CountedSubWindow::~CountedSubWindow() {
    --numSubWindowsOpen;
}

int CountedMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT flags) {
    const CountedSubWindow counted;
    return MessageBox(owner, text, caption, flags);
}
