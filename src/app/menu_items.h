#pragma once
// Items of the main window's menu. On/off items keep their state in the
// check mark; a command that cannot run now is greyed.
#include "platform/wintypes.h"
#include <cstdint>

bool IsChecked(UINT item);
void SetChecked(UINT item, bool checked);
// Flips the item's check mark and sets the switch to match: 1 checked, 0 not.
void ToggleCheckedSetting(UINT item, std::int16_t& setting);
// enable is MF_GRAYED or MF_ENABLED; the menu bar is redrawn.
void EnableCommand(UINT item, UINT enable);
