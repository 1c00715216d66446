#pragma once
// Menus built from menu resources: tables of id, text (with & mnemonics) and
// flags, registered by resource name. A window's menu keeps its check marks
// and grey states itself; choosing an item sends WM_COMMAND with its id. A
// letter that several items of one popup share highlights the next of them
// at each press and chooses none, as on the original platform.
#include "platform/owl/messages.h"
#include <vector>

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;

// One item of a menu resource. A popup has children and no id; a separator
// has neither id nor text.
struct MenuItemResource {
    UINT id = 0;
    const char* text = "";
    UINT flags = MF_STRING;
    std::vector<MenuItemResource> popup = {};
};
using MenuResource = std::vector<MenuItemResource>;

// Makes a menu resource known under its name (names match without regard to
// case). Registering a name again replaces the table.
void RegisterMenuResource(LPCSTR name, MenuResource items);

class Menu;
using HMENU = Menu*;

// A new menu from the resource, or null when no menu has that name. A menu
// given to a window (TWindow::AssignMenu) belongs to the window.
HMENU LoadMenu(LPCSTR name);
void DestroyMenu(HMENU menu);

HMENU GetMenu(HWND window);
// The item's MF_GRAYED/MF_DISABLED/MF_CHECKED/MF_SEPARATOR/MF_POPUP flags,
// or (UINT)-1 when the menu has no such item.
UINT GetMenuState(HMENU menu, UINT item, UINT how);
// Both return the previous state (MF_CHECKED, or MF_GRAYED/MF_DISABLED), or
// (UINT)-1 when the menu has no such item.
UINT CheckMenuItem(HMENU menu, UINT item, UINT check);
UINT EnableMenuItem(HMENU menu, UINT item, UINT enable);
// Menu changes show at once; kept for the program's calls.
void DrawMenuBar(HWND window);
