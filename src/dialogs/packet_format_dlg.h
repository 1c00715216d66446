#pragma once
// The Packet Format dialog ("PACKETFORMATDLG"): two numbers, four switches.
#include "dialogs/parameter_dlg.h"

class TPacketFormatDlg : public TParameterDlg {
public:
    TPacketFormatDlg(TWindow* AParent, LPCSTR AName);
};
