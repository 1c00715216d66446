/*
 * Applies each monitor option the moment its control is clicked, with no OK step. A radio button
 * sends its MON or MCON level and a check box its ON/OFF (or ALL/NONE) line, each after a
 * control-C, and the value is stored in tncparms.monitorparms as it goes. SetupWindow shows the
 * stored values and publishes the window in hwndMonitorDlg. The constructor greys CM_MONITOR, and
 * the destructor clears the handle and enables the command again. Respond routes each control ID
 * to its handler through one static table and leaves everything else to TDialog.
 */
#include "dialogs/monitor_dlg.h"

#include "app/globals.h"
#include "app/menu_ids.h"
#include "app/menu_items.h"
#include "app/tnc_control.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "settings/parmdata.h"

#include <cstring>
#include <string>

namespace {

constexpr int ID_GBMONITOR = 205;
constexpr int ID_GBMONCON = 270;
constexpr int ID_MONITOR0 = 210; // to 216
constexpr int ID_MONCON0 = 220;  // to 226
// Each row has seven buttons, for levels 0 to 6. The constructor's loop, CheckRow's bound and the
// seven handlers per row all rest on this count.
constexpr int Levels = 7;
// Check box IDs; each has one handler in Respond's table.
constexpr int ID_TIMESTAMP = 230;
constexpr int ID_DATESTAMP = 231;
constexpr int ID_MPROTO = 232;
constexpr int ID_PASSALL = 233;
constexpr int ID_MXMIT = 234;
constexpr int ID_WHYNOT = 235;
constexpr int ID_MBX = 236;
constexpr int ID_MDMON = 237;
constexpr int ID_CBELL = 239;
constexpr int ID_HEADERLN = 240;
constexpr int ID_MRPT = 241;
constexpr int ID_CONSTAMP = 242;

// Returns a reference, so handlers write straight into the shared record, whose Mdmon the Mailbox
// dialog also sets.
Tnc_Parameters::Monitor_Parms& Settings() {
    return tncparms.monitorparms;
}

// Control-C, then the command in one write of its exact length.
void SendMonitorCommand(const std::string& command) {
    // No line end is added here, because each command carries its own "\r\n".
    DoControlC();
    WriteComm(idCommDev, command.data(), static_cast<int>(command.size()));
}

void CheckRow(TRadioButton* const (&row)[Levels], std::int16_t level) {
    // A stored level outside 0..6, say 9, leaves the row with nothing checked.
    if (level >= 0 && level < Levels)
        row[level]->Check();
}

void CheckIfOn(TCheckBox* box, std::int16_t setting) {
    // This only ever checks a box; a zero setting leaves the box untouched.
    if (setting)
        box->Check();
}

} // namespace

TMONITORDlg::TMONITORDlg(TWindow* AParent, LPCSTR AName) : TDialog(AParent, AName) {
    // Paired with the decrement in the destructor.
    ++numSubWindowsOpen;
    // The command stays greyed while this dialog exists, and the destructor enables it again.
    EnableCommand(CM_MONITOR, MF_GRAYED);
    GBMonitor = new TGroupBox(this, ID_GBMONITOR);
    GBMonitorConnected = new TGroupBox(this, ID_GBMONCON);
    for (int level = 0; level < Levels; ++level) {
        // The button for level n has ID 210+n or 220+n and sits inside its row's group box; for
        // example, level 3 of the connected row is 223.
        RBMonitor[level] = new TRadioButton(this, ID_MONITOR0 + level, GBMonitor);
        RBMonCon[level] = new TRadioButton(this, ID_MONCON0 + level, GBMonitorConnected);
    }
    // Check boxes belong to no group box.
    CBTimeStamp = new TCheckBox(this, ID_TIMESTAMP, nullptr);
    CBDateStamp = new TCheckBox(this, ID_DATESTAMP, nullptr);
    CBMproto = new TCheckBox(this, ID_MPROTO, nullptr);
    CBPassall = new TCheckBox(this, ID_PASSALL, nullptr);
    CBMxmit = new TCheckBox(this, ID_MXMIT, nullptr);
    CBWhynot = new TCheckBox(this, ID_WHYNOT, nullptr);
    CBMbx = new TCheckBox(this, ID_MBX, nullptr);
    CBMdmon = new TCheckBox(this, ID_MDMON, nullptr);
    CBConstamp = new TCheckBox(this, ID_CONSTAMP, nullptr);
    CBCbell = new TCheckBox(this, ID_CBELL, nullptr);
    CBHeaderln = new TCheckBox(this, ID_HEADERLN, nullptr);
    CBMrpt = new TCheckBox(this, ID_MRPT, nullptr);
}

// The controls are children of the dialog: the window base deletes them.
TMONITORDlg::~TMONITORDlg() {
    --numSubWindowsOpen;
    // Clears the handle SetupWindow published, so it no longer names a closed window.
    hwndMonitorDlg = nullptr;
    EnableCommand(CM_MONITOR, MF_ENABLED);
}

void TMONITORDlg::SetupWindow() {
    TDialog::SetupWindow();
    // The handle is published only after the base setup has created the window.
    hwndMonitorDlg = HWindow;
    const auto& m = Settings();
    // Each row takes its stored level, and each box is checked when its flag is nonzero.
    CheckRow(RBMonitor, m.Monitor);
    CheckRow(RBMonCon, m.MonitorConnected);
    CheckIfOn(CBTimeStamp, m.Timestamp);
    CheckIfOn(CBDateStamp, m.Datestamp);
    CheckIfOn(CBMproto, m.Mproto);
    CheckIfOn(CBPassall, m.Passall);
    CheckIfOn(CBMxmit, m.Mxmit);
    CheckIfOn(CBWhynot, m.Whynot);
    CheckIfOn(CBMbx, m.Mbx);
    CheckIfOn(CBMdmon, m.Mdmon);
    CheckIfOn(CBConstamp, m.Constamp);
    CheckIfOn(CBCbell, m.Cbell);
    CheckIfOn(CBHeaderln, m.Headerln);
    CheckIfOn(CBMrpt, m.Mrpt);
}

// "MON 4\r\n": sent even when the level is already the one selected.
void TMONITORDlg::SendLevel(const char* word, std::int16_t& setting, int level) {
    // Level 5 on the connected row sends "MCON 5\r\n", 8 bytes after the control-C. The level is
    // stored after the write, whatever the write returned.
    SendMonitorCommand(std::string(word) + ' ' + std::to_string(level) + "\r\n");
    setting = static_cast<std::int16_t>(level);
}

// A box in neither state (grey) sends nothing after the control-C.
void TMONITORDlg::SendOption(TCheckBox* box, std::int16_t& setting, const char* checked,
                             const char* cleared) {
    // The control-C goes out before the state is read, so a grey box still sends it, and its
    // setting stays as it was.
    DoControlC();
    const WORD state = box->GetCheck();
    if (state != BF_CHECKED && state != BF_UNCHECKED)
        return;
    const char* command = state == BF_CHECKED ? checked : cleared;
    // The command is written without its terminating NUL, and the setting becomes 1 or 0 only
    // after this.
    WriteComm(idCommDev, command, static_cast<int>(std::strlen(command)));
    setting = state == BF_CHECKED ? 1 : 0;
}

// Each button has its own handler because the table keys on the control ID alone, so the level is
// fixed in the call.
void TMONITORDlg::RTMONITOR_MONITOR0(RTMessage) {
    SendLevel("MON", Settings().Monitor, 0);
}
void TMONITORDlg::RTMONITOR_MONITOR1(RTMessage) {
    SendLevel("MON", Settings().Monitor, 1);
}
void TMONITORDlg::RTMONITOR_MONITOR2(RTMessage) {
    SendLevel("MON", Settings().Monitor, 2);
}
void TMONITORDlg::RTMONITOR_MONITOR3(RTMessage) {
    SendLevel("MON", Settings().Monitor, 3);
}
void TMONITORDlg::RTMONITOR_MONITOR4(RTMessage) {
    SendLevel("MON", Settings().Monitor, 4);
}
void TMONITORDlg::RTMONITOR_MONITOR5(RTMessage) {
    SendLevel("MON", Settings().Monitor, 5);
}
void TMONITORDlg::RTMONITOR_MONITOR6(RTMessage) {
    SendLevel("MON", Settings().Monitor, 6);
}

// The connected-traffic row follows the same scheme with MCON and MonitorConnected.
void TMONITORDlg::IDMonitorcon0(RTMessage) {
    SendLevel("MCON", Settings().MonitorConnected, 0);
}
void TMONITORDlg::IDMonitorcon1(RTMessage) {
    SendLevel("MCON", Settings().MonitorConnected, 1);
}
void TMONITORDlg::IDMonitorcon2(RTMessage) {
    SendLevel("MCON", Settings().MonitorConnected, 2);
}
void TMONITORDlg::IDMonitorcon3(RTMessage) {
    SendLevel("MCON", Settings().MonitorConnected, 3);
}
void TMONITORDlg::IDMonitorcon4(RTMessage) {
    SendLevel("MCON", Settings().MonitorConnected, 4);
}
void TMONITORDlg::IDMonitorcon5(RTMessage) {
    SendLevel("MCON", Settings().MonitorConnected, 5);
}
void TMONITORDlg::IDMonitorcon6(RTMessage) {
    SendLevel("MCON", Settings().MonitorConnected, 6);
}

// One handler per box, holding its field and its two complete command lines.
void TMONITORDlg::RTMONITOR_TIMESTAMP(RTMessage) {
    SendOption(CBTimeStamp, Settings().Timestamp, "MSTAMP ON\r\n", "MSTAMP OFF\r\n");
}
void TMONITORDlg::RTMONITOR_DATESTAMP(RTMessage) {
    SendOption(CBDateStamp, Settings().Datestamp, "DAYSTAMP ON\r\n", "DAYSTAMP OFF\r\n");
}
void TMONITORDlg::RTMONITOR_MPROTO(RTMessage) {
    SendOption(CBMproto, Settings().Mproto, "MPROTO ON\r\n", "MPROTO OFF\r\n");
}
void TMONITORDlg::RTMONITOR_PASSALL(RTMessage) {
    SendOption(CBPassall, Settings().Passall, "PASSALL ON\r\n", "PASSALL OFF\r\n");
}
void TMONITORDlg::RTMONITOR_MXMIT(RTMessage) {
    SendOption(CBMxmit, Settings().Mxmit, "MXMIT ON\r\n", "MXMIT OFF\r\n");
}
void TMONITORDlg::IDWhynot(RTMessage) {
    SendOption(CBWhynot, Settings().Whynot, "WHYNOT ON\r\n", "WHYNOT OFF\r\n");
}
// The TNC's MBX takes ALL or NONE, not ON or OFF.
void TMONITORDlg::IDMbx(RTMessage) {
    SendOption(CBMbx, Settings().Mbx, "MBX ALL\r\n", "MBX NONE\r\n");
}
void TMONITORDlg::IDMdmon(RTMessage) {
    SendOption(CBMdmon, Settings().Mdmon, "MDMON ON\r\n", "MDMON OFF\r\n");
}
void TMONITORDlg::IDConstamp(RTMessage) {
    SendOption(CBConstamp, Settings().Constamp, "CONSTAMP ON\r\n", "CONSTAMP OFF\r\n");
}
void TMONITORDlg::IDCbell(RTMessage) {
    SendOption(CBCbell, Settings().Cbell, "CBELL ON\r\n", "CBELL OFF\r\n");
}
void TMONITORDlg::IDHeaderln(RTMessage) {
    SendOption(CBHeaderln, Settings().Headerln, "HEADERLN ON\r\n", "HEADERLN OFF\r\n");
}
void TMONITORDlg::IDMrpt(RTMessage) {
    SendOption(CBMrpt, Settings().Mrpt, "MRPT ON\r\n", "MRPT OFF\r\n");
}

bool TMONITORDlg::Respond(const TResponseKey& key, RTMessage msg) {
    // The table is built once, on the first call, with 26 entries, one per control.
    static const TResponseTable<TMONITORDlg> table{
        {ChildKey(ID_MONITOR0 + 0), &TMONITORDlg::RTMONITOR_MONITOR0},
        {ChildKey(ID_MONITOR0 + 1), &TMONITORDlg::RTMONITOR_MONITOR1},
        {ChildKey(ID_MONITOR0 + 2), &TMONITORDlg::RTMONITOR_MONITOR2},
        {ChildKey(ID_MONITOR0 + 3), &TMONITORDlg::RTMONITOR_MONITOR3},
        {ChildKey(ID_MONITOR0 + 4), &TMONITORDlg::RTMONITOR_MONITOR4},
        {ChildKey(ID_MONITOR0 + 5), &TMONITORDlg::RTMONITOR_MONITOR5},
        {ChildKey(ID_MONITOR0 + 6), &TMONITORDlg::RTMONITOR_MONITOR6},
        {ChildKey(ID_MONCON0 + 0), &TMONITORDlg::IDMonitorcon0},
        {ChildKey(ID_MONCON0 + 1), &TMONITORDlg::IDMonitorcon1},
        {ChildKey(ID_MONCON0 + 2), &TMONITORDlg::IDMonitorcon2},
        {ChildKey(ID_MONCON0 + 3), &TMONITORDlg::IDMonitorcon3},
        {ChildKey(ID_MONCON0 + 4), &TMONITORDlg::IDMonitorcon4},
        {ChildKey(ID_MONCON0 + 5), &TMONITORDlg::IDMonitorcon5},
        {ChildKey(ID_MONCON0 + 6), &TMONITORDlg::IDMonitorcon6},
        {ChildKey(ID_TIMESTAMP), &TMONITORDlg::RTMONITOR_TIMESTAMP},
        {ChildKey(ID_DATESTAMP), &TMONITORDlg::RTMONITOR_DATESTAMP},
        {ChildKey(ID_MPROTO), &TMONITORDlg::RTMONITOR_MPROTO},
        {ChildKey(ID_PASSALL), &TMONITORDlg::RTMONITOR_PASSALL},
        {ChildKey(ID_MXMIT), &TMONITORDlg::RTMONITOR_MXMIT},
        {ChildKey(ID_WHYNOT), &TMONITORDlg::IDWhynot},
        {ChildKey(ID_MBX), &TMONITORDlg::IDMbx},
        {ChildKey(ID_MDMON), &TMONITORDlg::IDMdmon},
        {ChildKey(ID_CONSTAMP), &TMONITORDlg::IDConstamp},
        {ChildKey(ID_CBELL), &TMONITORDlg::IDCbell},
        {ChildKey(ID_HEADERLN), &TMONITORDlg::IDHeaderln},
        {ChildKey(ID_MRPT), &TMONITORDlg::IDMrpt},
    };
    // An ID found in the table is handled here; anything else, OK and Cancel included, goes to
    // TDialog.
    return table.Dispatch(*this, key, msg) || TDialog::Respond(key, msg);
}
