#pragma once
// The Communications dialog ("COMMUNICATIONSDLG"): the TNC's terminal line,
// baud rate, data bits and parity, each a group of radio buttons. OK sends
// each changed value to the TNC and stores it; with "Restart Tnc?" ticked
// and something changed, the opener then restarts the TNC, which reopens
// the port at the new settings. Cancel is the default button.
#include "platform/owl/button.h"
#include "platform/owl/dialog.h"

class TCommunicationsDlg : public TDialog {
public:
    TCommunicationsDlg(TWindow* AParent, LPCSTR AName);
    ~TCommunicationsDlg() override;

    TGroupBox* GBBaudrate;
    TGroupBox* GBDatabits;
    TGroupBox* GBParity;
    TRadioButton* RBBaud110;
    TRadioButton* RBBaud300;
    TRadioButton* RBBaud600;
    TRadioButton* RBBaud1200;
    TRadioButton* RBBaud2400;
    TRadioButton* RBBaud4800;
    TRadioButton* RBBaud9600;
    TRadioButton* RBBaud19200;
    TRadioButton* RBBits7;
    TRadioButton* RBBits8;
    TRadioButton* RBParitynone;
    TRadioButton* RBParityodd;
    TRadioButton* RBParityeven;
    TCheckBox* CBRestarttnc;
    // Set when OK changed any of the three values.
    int ParmIsChanged;

    void SetupWindow() override;
    void Ok(RTMessage msg) override;
    int CheckChanges();
    void CheckChangesToBaudRate();
    void CheckChangesToDataBits();
    void CheckChangesToParity();
};
