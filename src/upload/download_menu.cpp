/*
 * Builds the compose window's menu from a description in code and registers it under the name
 * "DownLoadMenu". The menu has File, Edit and Search popups and one top-level Connect/Upload
 * command that opens the Connect/Upload dialog. The compose window calls the registration in its
 * constructor, before it assigns the menu by that name.
 */
#include "upload/download_menu.h"

#include "app/menu_ids.h"
#include "platform/owl/menu.h"

namespace {
// A plain command entry: the command id it sends and its text, with an ampersand before the access
// key.
MenuItemResource Item(UINT id, const char* text) {
    return {id, text, MF_STRING};
}
// A separator line carries no command, so its id is 0 and its text is empty.
MenuItemResource Separator() {
    return {0, "", MF_SEPARATOR};
}
// A popup sends no command of its own; it carries its entries as a nested list.
MenuItemResource Popup(const char* text, std::vector<MenuItemResource> items) {
    return {0, text, MF_POPUP, std::move(items)};
}
} // namespace

void RegisterDownLoadMenu() {
    // CM_DownloadConnect sits directly on the menu bar, so choosing it sends the command without
    // opening a popup.
    RegisterMenuResource("DownLoadMenu", {
                                             Popup("&File",
                                                   {
                                                       Item(CM_FILENEW, "&New"),
                                                       Item(CM_FILEOPEN, "&Open file..."),
                                                       Item(CM_FILESAVE, "&Save"),
                                                       Item(CM_FILESAVEAS, "S&ave as..."),
                                                       Separator(),
                                                       Item(CM_EXIT, "&Close"),
                                                   }),
                                             Popup("&Edit",
                                                   {
                                                       Item(CM_EDITUNDO, "&Undo"),
                                                       Item(CM_EDITCUT, "Cu&t"),
                                                       Item(CM_EDITCOPY, "&Copy"),
                                                       Item(CM_EDITPASTE, "&Paste"),
                                                       Item(CM_EDITDELETE, "De&lete"),
                                                   }),
                                             Popup("&Search",
                                                   {
                                                       Item(CM_EDITFIND, "&Find..."),
                                                       Item(CM_EDITFINDNEXT, "Find &Next"),
                                                   }),
                                             Item(CM_DownloadConnect, "&Connect/Upload..."),
                                         });
}
