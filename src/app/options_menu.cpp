// The Options menu's two switches: the menu's check mark is the state.
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "app/menu_items.h"
#include "settings/parmdata.h"

void TMainWindow::CMSaveSettings(RTMessage) {
    ToggleCheckedSetting(CM_SaveSettings, tncparms.corvelparms.SaveSettingsOnExit);
}

void TMainWindow::CMWakeUp(RTMessage) {
    ToggleCheckedSetting(CM_WakeUp, tncparms.corvelparms.WakeUp);
}
