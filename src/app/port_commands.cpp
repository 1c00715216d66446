/*
 * Greys or enables the Tnc commands that need the port, and lets the settings dialogs open only
 * while the line is up, explaining in one box when it is not.
 */
#include "app/port_commands.h"

#include "app/counted_box.h"
#include "app/menu_ids.h"
#include "app/menu_items.h"
#include "link/comport.h"
#include "link/comport_globals.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/menu.h"
#include "util/bounded_copy.h"

void EnablePortCommands(bool lineUp) {
    for (UINT item : {CM_SuspendTncOutput, CM_EnableTncOutput, CM_ResetTnc, CM_AutobaudTnc})
        EnableCommand(item, lineUp ? MF_ENABLED : MF_GRAYED);
}

bool TncLineForSettings(HWND owner) {
    if (TncLineUp())
        return true;
    char text[160];
    // The port's name leads the text, so the box says which port is closed.
    BoundedCopy(text, TncComPort);
    BoundedAppend(text, " is not open, so the TNC cannot take new settings now. "
                        "Tnc, RESTART opens it again once the device is back.");
    CountedMessageBox(owner, text, "No line to the TNC", MB_OK | MB_ICONEXCLAMATION);
    return false;
}
