/*
 * Works on the main window's menu by command id, fetching the menu from hwndMainWindow on each
 * call.
 */
#include "app/menu_items.h"

#include "app/globals.h"
#include "platform/owl/menu.h"

bool IsChecked(UINT item) {
    return GetMenuState(GetMenu(hwndMainWindow), item, MF_BYCOMMAND) & MF_CHECKED;
}

void SetChecked(UINT item, bool checked) {
    CheckMenuItem(GetMenu(hwndMainWindow), item,
                  MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

// Reads the mark first and inverts it, so an unchecked item becomes checked and setting becomes 1.
void ToggleCheckedSetting(UINT item, std::int16_t& setting) {
    const bool checked = !IsChecked(item);
    SetChecked(item, checked);
    setting = checked ? 1 : 0;
}

void EnableCommand(UINT item, UINT enable) {
    EnableMenuItem(GetMenu(hwndMainWindow), item, MF_BYCOMMAND | enable);
    DrawMenuBar(hwndMainWindow);
}
