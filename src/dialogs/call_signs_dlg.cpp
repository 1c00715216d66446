/*
 * Drives all four fields through the Fields table of member pointers: construction makes each
 * edit, setup shows the stored values, and OK reads the texts into the dialog's buffers.
 * CheckChanges then walks the table in order, storing and sending each changed, valid call sign.
 */
#include "dialogs/call_signs_dlg.h"

#include "app/globals.h"
#include "app/tnc_control.h"
#include "dialogs/check_call_sign.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "platform/owl/win_api.h"
#include "settings/parmdata.h"
#include "util/bounded_copy.h"

#include <cstring>

namespace {

using CallSigns = Tnc_Parameters::Call_Signs;

// The field's room: 24 characters can be typed.
constexpr WORD CallSignTextLen = 25;

// One row per field, in the order they are checked and sent.
struct CallSignField {
    int id;
    TEdit* TCALLSIGNSDlg::*edit;
    char (TCALLSIGNSDlg::*typed)[30];
    char (CallSigns::*setting)[35];
    const char* word; // the TNC command, with its blank
};

// The ids must match the dialog's controls, since they are used with SetDlgItemText and
// GetDlgItemText; the order decides which invalid field stops OK first.
constexpr CallSignField Fields[] = {
    {310, &TCALLSIGNSDlg::Edit_MYCALL, &TCALLSIGNSDlg::MyCall, &CallSigns::MyCall, "MYCALL "},
    {311, &TCALLSIGNSDlg::Edit_MYMAIL, &TCALLSIGNSDlg::MyMail, &CallSigns::MyMail, "MYMAIL "},
    {312, &TCALLSIGNSDlg::Edit_MYALIAS, &TCALLSIGNSDlg::MyAlias, &CallSigns::MyAlias, "MYALIAS "},
    {313, &TCALLSIGNSDlg::Edit_HOMEBBS, &TCALLSIGNSDlg::HomeBBS, &CallSigns::HomeBBS, "HOMEBBS "},
};

// The command word, the call sign and a carriage return, in one write.
void SendCallSign(const char* word, const char* call) {
    char line[48];
    BoundedCopy(line, word);
    BoundedAppend(line, call);
    BoundedAppend(line, "\r");
    WriteComm(idCommDev, line, static_cast<int>(std::strlen(line)));
}

} // namespace

TCALLSIGNSDlg::TCALLSIGNSDlg(TWindow* AParent, LPCSTR AName)
    : TDialog(AParent, AName), MyCall{}, MyMail{}, MyAlias{}, HomeBBS{} {
    for (const CallSignField& field : Fields)
        this->*field.edit = new TEdit(this, field.id, CallSignTextLen);
    ++numSubWindowsOpen;
}

TCALLSIGNSDlg::~TCALLSIGNSDlg() {
    --numSubWindowsOpen;
    for (const CallSignField& field : Fields)
        delete (this->*field.edit);
}

void TCALLSIGNSDlg::SetupWindow() {
    TDialog::SetupWindow();
    for (const CallSignField& field : Fields)
        SetDlgItemText(HWindow, field.id, tncparms.callsigns.*field.setting);
}

void TCALLSIGNSDlg::Ok(RTMessage msg) {
    for (const CallSignField& field : Fields)
        GetDlgItemText(HWindow, field.id, this->*field.typed, CallSignTextLen);
    if (CheckChanges())
        TDialog::Ok(msg);
}

int TCALLSIGNSDlg::CheckChanges() {
    for (const CallSignField& field : Fields) {
        const char* call = CheckCallSign(HWindow, this->*field.typed);
        // Stops at the first invalid field; fields before it that changed have already been stored
        // and sent, and the dialog stays open.
        if (!call)
            return 0;
        auto& setting = tncparms.callsigns.*field.setting;
        // Unchanged fields send nothing, so OK with no edits sends nothing to the TNC.
        if (BoundedText(setting, sizeof setting) == call)
            continue;
        // Control-C before each changed field puts the TNC in command mode, so the line that
        // follows is read as a command rather than text to transmit.
        DoControlC();
        BoundedCopy(setting, call);
        SendCallSign(field.word, call);
    }
    return 1;
}
