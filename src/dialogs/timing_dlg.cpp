#include "dialogs/timing_dlg.h"

#include "settings/parmdata.h"

namespace {
constexpr NumberParameter Numbers[] = {
    {352, "&Txdelay:", tncparms.timing.Txdelay, 0, 120, "Txdelay"},
    {353, "&Frack:", tncparms.timing.Frack, 1, 15, "Frack"},
    {354, "&Axdelay:", tncparms.timing.Axdelay, 0, 180, "Axdelay"},
    {355, "Ax&hang:", tncparms.timing.Axhang, 0, 20, "Axhang"},
    {356, "&Check:", tncparms.timing.Check, 0, 250, "Check"},
    {357, "&Dwait:", tncparms.timing.Dwait, 0, 250, "Dwait"},
    {358, "&Resptime:", tncparms.timing.Resptime, 0, 250, "Resptime"},
};
constexpr ParameterTable TimingTable{Numbers, {}};
} // namespace

TTimingDlg::TTimingDlg(TWindow* AParent, LPCSTR AName)
    : TParameterDlg(AParent, AName, TimingTable) {}
