/*
 * Greys or enables the main menu's Save As command on request.
 */
#include "terminal/save_as_menu.h"

#include "app/menu_items.h"
#include "platform/owl/menu.h"

void DoSaveAsMenuChange(int Mf_Request) {
    EnableCommand(CM_FILESAVEAS, static_cast<UINT>(Mf_Request));
}
