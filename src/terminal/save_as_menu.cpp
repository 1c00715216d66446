#include "terminal/save_as_menu.h"

#include "app/globals.h"
#include "platform/owl/menu.h"

void DoSaveAsMenuChange(int Mf_Request) {
    EnableMenuItem(GetMenu(hwndMainWindow), CM_FILESAVEAS,
                   MF_BYCOMMAND | static_cast<UINT>(Mf_Request));
    DrawMenuBar(hwndMainWindow);
}
