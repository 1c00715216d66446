#pragma once
// The Packet Timing dialog ("TIMINGDLG"): seven numbers.
#include "dialogs/parameter_dlg.h"

class TTimingDlg : public TParameterDlg {
public:
    TTimingDlg(TWindow* AParent, LPCSTR AName);
};
