#pragma once
// The Monitor Options dialog: modeless, beside the terminal. Each click on a
// level or an option sends its TNC command at once and records it; Close
// only closes.
#include "platform/owl/button.h"
#include "platform/owl/dialog.h"
#include <cstdint>

class TMONITORDlg : public TDialog {
public:
    TMONITORDlg(TWindow* AParent, LPCSTR AName);
    ~TMONITORDlg() override;

    TGroupBox* GBMonitor;
    TGroupBox* GBMonitorConnected;
    TRadioButton* RBMonitor[7]; // RBMonitor0 ... RBMonitor6, disconnected
    TRadioButton* RBMonCon[7];  // RBMonCon0 ... RBMonCon6, connected
    TCheckBox* CBTimeStamp;
    TCheckBox* CBDateStamp;
    TCheckBox* CBMproto;
    TCheckBox* CBPassall;
    TCheckBox* CBMxmit;
    TCheckBox* CBWhynot;
    TCheckBox* CBMbx;
    TCheckBox* CBMdmon;
    TCheckBox* CBConstamp;
    TCheckBox* CBCbell;
    TCheckBox* CBHeaderln;
    TCheckBox* CBMrpt;

    void SetupWindow() override;

    // The level while disconnected: "MON n".
    void RTMONITOR_MONITOR0(RTMessage msg);
    void RTMONITOR_MONITOR1(RTMessage msg);
    void RTMONITOR_MONITOR2(RTMessage msg);
    void RTMONITOR_MONITOR3(RTMessage msg);
    void RTMONITOR_MONITOR4(RTMessage msg);
    void RTMONITOR_MONITOR5(RTMessage msg);
    void RTMONITOR_MONITOR6(RTMessage msg);
    // The level while connected: "MCON n".
    void IDMonitorcon0(RTMessage msg);
    void IDMonitorcon1(RTMessage msg);
    void IDMonitorcon2(RTMessage msg);
    void IDMonitorcon3(RTMessage msg);
    void IDMonitorcon4(RTMessage msg);
    void IDMonitorcon5(RTMessage msg);
    void IDMonitorcon6(RTMessage msg);
    // The options, each as its box now stands.
    void RTMONITOR_TIMESTAMP(RTMessage msg);
    void RTMONITOR_DATESTAMP(RTMessage msg);
    void RTMONITOR_MPROTO(RTMessage msg);
    void RTMONITOR_PASSALL(RTMessage msg);
    void RTMONITOR_MXMIT(RTMessage msg);
    void IDWhynot(RTMessage msg);
    void IDMbx(RTMessage msg);
    void IDMdmon(RTMessage msg);
    void IDConstamp(RTMessage msg);
    void IDCbell(RTMessage msg);
    void IDHeaderln(RTMessage msg);
    void IDMrpt(RTMessage msg);

    bool Respond(const TResponseKey& key, RTMessage msg) override;

private:
    static void SendLevel(const char* word, std::int16_t& setting, int level);
    static void SendOption(TCheckBox* box, std::int16_t& setting, const char* checked,
                           const char* cleared);
};
