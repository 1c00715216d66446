#include "app/port_commands.h"

#include "app/menu_ids.h"
#include "app/menu_items.h"
#include "platform/owl/menu.h"

void EnablePortCommands(bool lineUp) {
    for (UINT item : {CM_SuspendTncOutput, CM_EnableTncOutput, CM_ResetTnc, CM_AutobaudTnc})
        EnableCommand(item, lineUp ? MF_ENABLED : MF_GRAYED);
}
