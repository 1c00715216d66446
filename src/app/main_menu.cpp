/*
 * Builds the main menu as a tree of item records and registers it under the name MainMenu, which
 * the main window's constructor assigns. Item, Separator and Popup make the three kinds of record.
 * Popups nest their items, for example Capture to Disk inside LogFile and Terminal inside
 * Parameters. A chosen command reaches its handler through TMainWindow::Respond's table, or
 * through the base window when the table has no entry.
 */
#include "app/main_menu.h"

#include "app/menu_ids.h"
#include "platform/owl/menu.h"

namespace {
// A plain item defaults to MF_STRING; the flags argument can give another state, as MF_GRAYED
// does.
MenuItemResource Item(UINT id, const char* text, UINT flags = MF_STRING) {
    return {id, text, flags};
}
// A separator has id 0 and empty text.
MenuItemResource Separator() {
    return {0, "", MF_SEPARATOR};
}
// A popup has id 0, and its child items are moved into the record.
MenuItemResource Popup(const char* text, std::vector<MenuItemResource> items) {
    return {0, text, MF_POPUP, std::move(items)};
}
// Commands whose handlers are still to come stay grey until they exist.
constexpr UINT Later = MF_GRAYED;
} // namespace

void RegisterMainMenu() {
    // "Close disk capture file" starts greyed. SetUpLogFile enables it once a capture file is set
    // up, and CloseDiskCaptureFile greys it again. The check marks of Save Settings On Exit and
    // Wake Up Mode are set later in SetupWindow, from the saved settings.
    RegisterMenuResource(
        "MainMenu",
        {
            Popup("&LogFile",
                  {
                      Item(CM_Scrollup, "Scroll to &Top"),
                      Item(CM_Scrolldown, "Scroll to &Bottom"),
                      Separator(),
                      Item(CM_FILESAVEAS, "Save&As..."),
                      Item(CM_EDITCLEAR, "&Clear Log"),
                      Separator(),
                      Item(CM_Print, "&Print"),
                      Popup("Capture to &Disk",
                            {
                                Item(CM_DiskCaptureFile, "&Open file for disk capture..."),
                                Item(CM_DiskCaptureToggle, "&Capture!"),
                                Item(CM_CloseDiskCapture, "C&lose disk capture file", MF_GRAYED),
                            }),
                      Separator(),
                      Item(CM_EXIT, "&Exit"),
                  }),
            Popup("&Edit", {Item(CM_EditDownload, "&Compose Message...")}),
            Item(CM_MONITOR, "&Monitor..."),
            Popup("&Tnc",
                  {
                      Item(CM_SuspendTncOutput, "&Pause"),
                      Item(CM_EnableTncOutput, "R&esume"),
                      Item(CM_ResetTnc, "&RESET"),
                      Item(CM_RestartTnc, "RES&TART"),
                      Item(CM_AutobaudTnc, "&AutoBaud"),
                  }),
            Item(CM_CommandLine, "&Command..."),
            Popup("&Parameters",
                  {
                      Item(CM_CALLSIGNS, "&Call Signs..."),
                      Popup("&Terminal",
                            {
                                Item(CM_Communications, "&Communications..."),
                                Item(CM_Display, "&Display..."),
                            }),
                      Item(CM_PACKETFORMAT, "&Packet format..."),
                      Item(CM_TIMING, "&Timing..."),
                      Item(CM_Link, "&Link..."),
                      Item(CM_Digipeater, "&Digipeater..."),
                      Item(CM_Mailbox, "&Mailbox..."),
                  }),
            Popup("&Options",
                  {
                      Item(CM_Fonts, "&Fonts..."),
                      Item(CM_SaveSettings, "&Save Settings On Exit "),
                      Item(CM_WakeUp, "&Wake Up Mode"),
                  }),
            Popup("&Special",
                  {
                      Item(CM_AboutVer, "&About..."),
                      Item(CM_DebugEnviron, "Debug Env"),
                      Item(CM_DebugFont, "Debug Font"),
                      Item(CM_DebugPort, "Debug Port"),
                      Item(CM_DebugResources, "Debug Size"),
                  }),
        });
}
