#include "dialogs/digipeater_dlg.h"

#include "app/tnc_control.h"
#include "dialogs/change_detection.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "platform/owl/win_api.h"
#include "settings/parmdata.h"
#include "util/bounded_copy.h"

#include <span>
#include <string>

namespace {

using Digipeater = Tnc_Parameters::Digipeater;

constexpr int ID_EVERY = 431;
constexpr int ID_AFTER = 432;
constexpr int ID_BTIME = 433;
constexpr int ID_OFF = 444;
constexpr int ID_DFROMALL = 438;
constexpr int ID_DFROMNONE = 439;
constexpr int ID_DFROMYES = 440;
constexpr int ID_DFROMNO = 441;
constexpr int ID_DFROMYESTEXT = 442;
constexpr int ID_DFROMNOTEXT = 443;
constexpr int ID_GBBEACON = 445;
constexpr int ID_GBDFROM = 446;
constexpr WORD BtextLen = 120;
// A call list keeps 123 characters, and no more can be typed.
constexpr WORD DfromTextLen = 124;

constexpr NumberParameter Numbers[] = {
    {436, "M&id:", tncparms.digipeater.Mid, 0, 250, "Mid"},
};
constexpr TextParameter Texts[] = {
    {437, "Btext:", tncparms.digipeater.Btext, BtextLen, "Btext"},
};
constexpr SwitchParameter Switches[] = {
    {434, "&Hid", &tncparms.digipeater.Hid, "Hid"},
    {435, "&Mdigi", &tncparms.digipeater.Mdigi, "Mdigi"},
};
constexpr ParameterTable DigipeaterTable{.numbers = Numbers, .switches = Switches, .texts = Texts};

// One radio button of a choice, the flag that records it and, for DFROM,
// what the command says for it: "All ", "None ", "Yes " list or "No " list.
struct Choice {
    TRadioButton* TDigipeaterDlg::*button;
    std::int16_t Digipeater::*flag;
    const char* word = nullptr;
    char (Digipeater::*list)[128] = nullptr;
};

constexpr Choice BeaconChoices[] = {
    {&TDigipeaterDlg::RBEvery, &Digipeater::Every},
    {&TDigipeaterDlg::RBAfter, &Digipeater::After},
    {&TDigipeaterDlg::RBOff, &Digipeater::BeaconOff},
};

// In the order the command is built.
constexpr Choice DfromChoices[] = {
    {&TDigipeaterDlg::RBDfromAll, &Digipeater::DfromAll, "All "},
    {&TDigipeaterDlg::RBDfromNone, &Digipeater::DfromNone, "None "},
    {&TDigipeaterDlg::RBDfromYes, &Digipeater::DfromYes, "Yes ", &Digipeater::DfromYesText},
    {&TDigipeaterDlg::RBDfromNo, &Digipeater::DfromNo, "No ", &Digipeater::DfromNoText},
};

Digipeater& Settings() {
    return tncparms.digipeater;
}

bool Checked(TRadioButton* button) {
    return button->GetCheck() == BF_CHECKED;
}

// A group shows no choice when its stored one matched no button.
bool AnyChecked(TDigipeaterDlg& dialog, std::span<const Choice> choices) {
    for (const Choice& choice : choices)
        if (Checked(dialog.*choice.button))
            return true;
    return false;
}

bool ChoiceChanged(TDigipeaterDlg& dialog, std::span<const Choice> choices) {
    for (const Choice& choice : choices)
        if ((dialog.*choice.button)->GetCheck() != Settings().*choice.flag)
            return true;
    return false;
}

// Stores the button's state in its flag; true when it is checked.
bool Take(TDigipeaterDlg& dialog, const Choice& choice) {
    Settings().*choice.flag = Checked(dialog.*choice.button) ? 1 : 0;
    return Settings().*choice.flag != 0;
}

void CheckIfOn(TRadioButton* button, std::int16_t setting) {
    if (setting)
        button->Check();
}

std::string Text(std::span<const char> field) {
    return std::string(BoundedText(field.data(), field.size() - 1));
}

// Control-C, then the command and a carriage return in one write.
void Send(std::string command) {
    command += '\r';
    DoControlC();
    WriteComm(idCommDev, command.data(), static_cast<int>(command.size()));
}

} // namespace

// The controls made here are children of the dialog: the window base deletes them.
TDigipeaterDlg::TDigipeaterDlg(TWindow* AParent, LPCSTR AName)
    : TParameterDlg(AParent, AName, DigipeaterTable) {
    GBBeacon = new TGroupBox(this, ID_GBBEACON);
    GBDfrom = new TGroupBox(this, ID_GBDFROM);
    EDBtime = new TEdit(this, ID_BTIME, NumberTextLen);
    EDDfromYes = new TEdit(this, ID_DFROMYESTEXT, DfromTextLen);
    EDDfromNo = new TEdit(this, ID_DFROMNOTEXT, DfromTextLen);
    RBEvery = new TRadioButton(this, ID_EVERY, GBBeacon);
    RBAfter = new TRadioButton(this, ID_AFTER, GBBeacon);
    RBOff = new TRadioButton(this, ID_OFF, GBBeacon);
    RBDfromAll = new TRadioButton(this, ID_DFROMALL, GBDfrom);
    RBDfromNone = new TRadioButton(this, ID_DFROMNONE, GBDfrom);
    RBDfromYes = new TRadioButton(this, ID_DFROMYES, GBDfrom);
    RBDfromNo = new TRadioButton(this, ID_DFROMNO, GBDfrom);
}

// A hand-edited profile may set two flags of a group: the later button wins,
// as the last one checked.
void TDigipeaterDlg::SetupWindow() {
    TParameterDlg::SetupWindow();
    const Digipeater& d = Settings();
    SetDlgItemText(HWindow, ID_BTIME, Text(d.Btime).c_str());
    SetDlgItemText(HWindow, ID_DFROMYESTEXT, Text(d.DfromYesText).c_str());
    SetDlgItemText(HWindow, ID_DFROMNOTEXT, Text(d.DfromNoText).c_str());
    CheckIfOn(RBEvery, d.Every);
    CheckIfOn(RBAfter, d.After);
    CheckIfOn(RBOff, d.BeaconOff);
    CheckIfOn(RBDfromAll, d.DfromAll);
    CheckIfOn(RBDfromNone, d.DfromNone);
    CheckIfOn(RBDfromNo, d.DfromNo);
    CheckIfOn(RBDfromYes, d.DfromYes);
}

void TDigipeaterDlg::Ok(RTMessage msg) {
    BOOL translated = FALSE;
    intreturnBtime = static_cast<WORD>(GetDlgItemInt(HWindow, ID_BTIME, &translated, FALSE));
    errorflagBtime = translated ? 1 : 0;
    TParameterDlg::Ok(msg);
}

std::int16_t TDigipeaterDlg::CheckChanges() {
    if (!CheckNumberChanges() || !CheckChangesToBeacon())
        return 0;
    CheckTextEdits();
    CheckChangesToDfrom();
    CheckSwitchChanges();
    return 1;
}

// "Beacon Every n", "Beacon After n", or "Beacon Every 0" for off. A new
// interval while the beacon stays off is only stored: the TNC gets the
// control-C alone.
std::int16_t TDigipeaterDlg::CheckChangesToBeacon() {
    Digipeater& d = Settings();
    const std::int16_t interval = CheckChangesToEditInt(HWindow, d.Btime, intreturnBtime,
                                                        "Beacon time", 0, 250, errorflagBtime, 0);
    if (interval == 0)
        return 0;
    // No button shows the stored mode (a hand-edited profile): a new interval
    // is kept, but there is no command to send it with.
    if (!AnyChecked(*this, BeaconChoices))
        return 1;
    if (!ChoiceChanged(*this, BeaconChoices) && interval == 1)
        return 1;

    DoControlC();
    std::string command = "Beacon ";
    if (Take(*this, BeaconChoices[0]))
        command += "Every " + Text(d.Btime);
    if (Take(*this, BeaconChoices[1]))
        command += "After " + Text(d.Btime);
    if (d.BeaconOff && Checked(RBOff))
        return 1;
    if (Take(*this, BeaconChoices[2]))
        command += "Every 0";
    command += '\r';
    WriteComm(idCommDev, command.data(), static_cast<int>(command.size()));
    return 1;
}

// Both lists are stored whatever is chosen; a list goes out only with its
// choice, when the choice or (the choice kept) the list changed.
void TDigipeaterDlg::CheckChangesToDfrom() {
    Digipeater& d = Settings();
    const bool noListChanged =
        CheckTextChanges(HWindow, ID_DFROMNOTEXT, d.DfromNoText, DfromTextLen);
    const bool yesListChanged =
        CheckTextChanges(HWindow, ID_DFROMYESTEXT, d.DfromYesText, DfromTextLen);

    if (ChoiceChanged(*this, DfromChoices)) {
        std::string command = "Dfrom ";
        for (const Choice& choice : DfromChoices)
            if (Take(*this, choice))
                command += choice.word + (choice.list ? Text(d.*choice.list) : std::string());
        Send(command);
    } else if (noListChanged && Checked(RBDfromNo)) {
        Send("Dfrom No " + Text(d.DfromNoText));
    } else if (yesListChanged && Checked(RBDfromYes)) {
        Send("Dfrom Yes " + Text(d.DfromYesText));
    }
}
