/*
 * Gives the Display dialog its rows for the shared parameter-dialog base: Casedisp 0 to 2 and
 * Acrdisp 0 to 255 as numbers, and four switches, each tied to a tncparms.display field and its
 * TNC word.
 */
#include "dialogs/display_dlg.h"

#include "settings/parmdata.h"

namespace {
constexpr NumberParameter Numbers[] = {
    {731, "&Casedisp:", tncparms.display.Casedisp, 0, 2, "Casedisp"},
    {730, "&Acrdisp:", tncparms.display.Acrdisp, 0, 255, "Acrdisp"},
};
constexpr SwitchParameter Switches[] = {
    {732, "A&lfdisp", &tncparms.display.Alfdisp, "Alfdisp"},
    {734, "&Bbsmsgs", &tncparms.display.Bbsmsgs, "Bbsmsgs"},
    {733, "&Echo", &tncparms.display.Echo, "Echo"},
    {735, "&Trace", &tncparms.display.Trace, "Trace"},
};
constexpr ParameterTable DisplayTable{Numbers, Switches};
} // namespace

TDisplayDlg::TDisplayDlg(TWindow* AParent, LPCSTR AName)
    : TParameterDlg(AParent, AName, DisplayTable) {}
