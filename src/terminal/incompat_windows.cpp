/*
 * Keeps the commands in IncompatCommands disabled while any caller has asked, counting requests so
 * that nested disable and enable calls pair up; disabling closes the command line and monitor
 * dialogs first.
 */
#include "terminal/incompat_windows.h"

#include "app/globals.h"
#include "app/menu_ids.h"
#include "platform/owl/menu.h"
#include "terminal/command_globals.h"

#include <cstdint>

namespace {
// Outstanding requests to keep the commands disabled.
std::int16_t DisableRequests = 0;

constexpr UINT IncompatCommands[] = {CM_MONITOR,      CM_CALLSIGNS,     CM_CommandLine, CM_TIMING,
                                     CM_PACKETFORMAT, CM_Link,          CM_Digipeater,  CM_Mailbox,
                                     CM_Display,      CM_Communications};
} // namespace

void DoIncompatWindows(int enable) {
    if (enable == MF_ENABLED) {
        --DisableRequests;
        // Two disables need two enables: the count goes 2, 1, 0, and the items are enabled again
        // only when it reaches 0.
        if (DisableRequests > 0)
            return;
    } else {
        ++DisableRequests;
        // Sent, not posted: the dialogs are gone before the menu changes.
        if (hwndCommandWindow)
            SendMessage(hwndCommandWindow, WM_CLOSE, 0, 0);
        if (hwndMonitorDlg)
            SendMessage(hwndMonitorDlg, WM_CLOSE, 0, 0);
    }
    HMENU menu = GetMenu(hwndMainWindow);
    for (UINT command : IncompatCommands)
        EnableMenuItem(menu, command, MF_BYCOMMAND | static_cast<UINT>(enable));
    DrawMenuBar(hwndMainWindow);
}
