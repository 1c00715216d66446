#pragma once
// The Display dialog ("DISPLAYDLG"): two numbers, four switches.
#include "dialogs/parameter_dlg.h"

class TDisplayDlg : public TParameterDlg {
public:
    TDisplayDlg(TWindow* AParent, LPCSTR AName);
};
