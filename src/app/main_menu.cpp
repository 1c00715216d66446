#include "app/main_menu.h"

#include "platform/owl/menu.h"

namespace {
MenuItemResource Item(UINT id, const char* text, UINT flags = MF_STRING) {
    return {id, text, flags};
}
MenuItemResource Separator() {
    return {0, "", MF_SEPARATOR};
}
MenuItemResource Popup(const char* text, std::vector<MenuItemResource> items) {
    return {0, text, MF_POPUP, std::move(items)};
}
// Commands whose handlers are still to come stay grey until they exist.
constexpr UINT Later = MF_GRAYED;
} // namespace

void RegisterMainMenu() {
    RegisterMenuResource("MainMenu",
                         {
                             Popup("&LogFile",
                                   {
                                       Item(510, "Scroll to &Top"),
                                       Item(511, "Scroll to &Bottom"),
                                       Separator(),
                                       Item(24334, "Save&As..."),
                                       Item(24324, "&Clear Log"),
                                       Separator(),
                                       Item(520, "&Print"),
                                       Popup("Capture to &Disk",
                                             {
                                                 Item(515, "&Open file for disk capture..."),
                                                 Item(516, "&Capture!"),
                                                 Item(517, "C&lose disk capture file", MF_GRAYED),
                                             }),
                                       Separator(),
                                       Item(24340, "&Exit"),
                                   }),
                             Popup("&Edit", {Item(152, "&Compose Message...", Later)}),
                             Item(104, "&Monitor...", Later),
                             Popup("&Tnc",
                                   {
                                       Item(501, "&Pause"),
                                       Item(502, "R&esume"),
                                       Item(503, "&RESET"),
                                       Item(504, "RES&TART"),
                                       Item(505, "&AutoBaud"),
                                   }),
                             Item(700, "&Command..."),
                             Popup("&Parameters",
                                   {
                                       Item(107, "&Call Signs...", Later),
                                       Popup("&Terminal",
                                             {
                                                 Item(760, "&Communications...", Later),
                                                 Item(740, "&Display...", Later),
                                             }),
                                       Item(109, "&Packet format...", Later),
                                       Item(110, "&Timing...", Later),
                                       Item(420, "&Link...", Later),
                                       Item(430, "&Digipeater...", Later),
                                       Item(460, "&Mailbox...", Later),
                                   }),
                             Popup("&Options",
                                   {
                                       Item(610, "&Fonts...", Later),
                                       Item(620, "&Save Settings On Exit "),
                                       Item(621, "&Wake Up Mode"),
                                   }),
                             Popup("&Special",
                                   {
                                       Item(910, "&About..."),
                                       Item(595, "Debug Env", Later),
                                       Item(596, "Debug Font", Later),
                                       Item(597, "Debug Port", Later),
                                       Item(598, "Debug Size", Later),
                                   }),
                         });
}
