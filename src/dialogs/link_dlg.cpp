/*
 * Gives the Link dialog its rows for the shared parameter-dialog base: Users 0 to 10 and Retry 0
 * to 15 as numbers, and six switches of tncparms.link, each with the word it is sent under.
 */
#include "dialogs/link_dlg.h"

#include "settings/parmdata.h"

namespace {
constexpr NumberParameter Numbers[] = {
    {411, "&Users:", tncparms.link.Users, 0, 10, "Users"},
    {410, " &Retry:", tncparms.link.Retry, 0, 15, "Retry"},
};
// The AX.25 version switch goes out under the TNC's short word "Ax".
constexpr SwitchParameter Switches[] = {
    {413, "Re&link", &tncparms.link.Relink, "Relink"},
    {414, "&Fulldup", &tncparms.link.Fulldup, "Fulldup"},
    {415, "&Ackprior", &tncparms.link.Ackprior, "Ackprior"},
    {416, "&Xmitok", &tncparms.link.Xmitok, "Xmitok"},
    {417, "L&ite", &tncparms.link.Lite, "Lite"},
    {418, "Ax2512v&2", &tncparms.link.Ax2512v2, "Ax"},
};
// No texts are given, so the table's text rows stay empty.
constexpr ParameterTable LinkTable{Numbers, Switches};
} // namespace

TLinkDlg::TLinkDlg(TWindow* AParent, LPCSTR AName) : TParameterDlg(AParent, AName, LinkTable) {}
