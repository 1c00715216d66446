#pragma once
// The Link dialog ("LINKDLG"): two numbers, six switches.
#include "dialogs/parameter_dlg.h"

class TLinkDlg : public TParameterDlg {
public:
    TLinkDlg(TWindow* AParent, LPCSTR AName);
};
