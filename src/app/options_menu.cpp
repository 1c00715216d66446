// The Options menu's two switches: the menu's check mark is the state.
#include "app/main_window.h"
#include "settings/parmdata.h"

namespace {
void ToggleCheckedSetting(HWND window, UINT item, std::int16_t& setting) {
    HMENU menu = GetMenu(window);
    if (GetMenuState(menu, item, MF_BYCOMMAND) & MF_CHECKED) {
        CheckMenuItem(menu, item, MF_BYCOMMAND | MF_UNCHECKED);
        setting = 0;
    } else {
        CheckMenuItem(menu, item, MF_BYCOMMAND | MF_CHECKED);
        setting = 1;
    }
}
} // namespace

void TMainWindow::CMSaveSettings(RTMessage) {
    ToggleCheckedSetting(HWindow, 620, tncparms.corvelparms.SaveSettingsOnExit);
}

void TMainWindow::CMWakeUp(RTMessage) {
    ToggleCheckedSetting(HWindow, 621, tncparms.corvelparms.WakeUp);
}
