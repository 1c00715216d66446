#pragma once
// The Digipeater dialog ("DIGIDLG"): the beacon, its text, identification
// (HID, MID), MDIGI and the digipeat filter DFROM. MID, the beacon text, HID
// and MDIGI are rows of the family's table; the beacon and DFROM commands,
// each a choice of radio buttons with a number or a list, are built here.
#include "dialogs/parameter_dlg.h"

class TDigipeaterDlg : public TParameterDlg {
public:
    TDigipeaterDlg(TWindow* AParent, LPCSTR AName);

    TGroupBox* GBBeacon;
    TGroupBox* GBDfrom;
    TEdit* EDBtime;
    TEdit* EDDfromYes;
    TEdit* EDDfromNo;
    TRadioButton* RBEvery;
    TRadioButton* RBAfter;
    TRadioButton* RBOff;
    TRadioButton* RBDfromAll;
    TRadioButton* RBDfromNone;
    TRadioButton* RBDfromYes;
    TRadioButton* RBDfromNo;
    // The beacon interval as Ok read it (Mid is row 0 of Reads).
    std::int16_t errorflagBtime = 0;
    WORD intreturnBtime = 0;

    void SetupWindow() override;
    void Ok(RTMessage msg) override;
    // Mid, the beacon, its text, DFROM, then HID and MDIGI; 0 when Mid or the
    // beacon interval is rejected.
    std::int16_t CheckChanges() override;
    // 0 when the beacon interval is rejected.
    std::int16_t CheckChangesToBeacon();
    void CheckChangesToDfrom();
};
