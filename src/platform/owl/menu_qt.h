#pragma once
// Platform side of menus: the Qt menu bar a window shows for its menu.
#include "platform/owl/menu.h"

class QAction;
class QMenuBar;

// A menu bar for menu whose items send WM_COMMAND to target. The menu keeps
// the bar's actions in step with its check marks and grey states.
QMenuBar* BuildMenuBar(HMENU menu, HWND target);
// The action showing a command item on the built bar, for tests; null if none.
QAction* MenuItemAction(HMENU menu, UINT id);
