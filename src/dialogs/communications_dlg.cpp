#include "dialogs/communications_dlg.h"

#include "app/globals.h"
#include "app/tnc_control.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "settings/parmdata.h"

#include <cstdint>
#include <span>
#include <string>

namespace {

using Line = Tnc_Parameters::Communications;
using Dlg = TCommunicationsDlg;

constexpr int ID_RESTARTTNC = 774;

// A radio button and the value it stands for.
struct Button {
    int id;
    TRadioButton* Dlg::*member;
    std::int16_t value;
};

constexpr Button BaudButtons[] = {
    {761, &Dlg::RBBaud110, 110},   {762, &Dlg::RBBaud300, 300},     {763, &Dlg::RBBaud600, 600},
    {764, &Dlg::RBBaud1200, 1200}, {765, &Dlg::RBBaud2400, 2400},   {766, &Dlg::RBBaud4800, 4800},
    {767, &Dlg::RBBaud9600, 9600}, {768, &Dlg::RBBaud19200, 19200},
};
constexpr Button BitsButtons[] = {
    {769, &Dlg::RBBits7, 7},
    {770, &Dlg::RBBits8, 8},
};
// The TNC numbers even parity 3, not 2.
constexpr Button ParityButtons[] = {
    {771, &Dlg::RBParitynone, 0},
    {772, &Dlg::RBParityodd, 1},
    {773, &Dlg::RBParityeven, 3},
};

// One line setting: its group box, its buttons, its field and its TNC word.
struct LineSetting {
    int groupId;
    TGroupBox* Dlg::*group;
    std::span<const Button> buttons;
    std::int16_t Line::*field;
    const char* word;
};

constexpr LineSetting BaudRate{775, &Dlg::GBBaudrate, BaudButtons, &Line::Tbaud, "TBaud "};
constexpr LineSetting DataBits{776, &Dlg::GBDatabits, BitsButtons, &Line::Awlen, "Awlen "};
constexpr LineSetting Parity{777, &Dlg::GBParity, ParityButtons, &Line::Parity, "Parity "};
constexpr const LineSetting* LineSettings[] = {&BaudRate, &DataBits, &Parity};

Line& Settings() {
    return tncparms.communications;
}

// The checked button's value. A stored value that no button shows leaves the
// group unchecked unless the user picks one: then the stored value stands.
std::int16_t ChosenValue(Dlg& dialog, const LineSetting& setting) {
    for (const Button& button : setting.buttons)
        if ((dialog.*button.member)->GetCheck() == BF_CHECKED)
            return button.value;
    return Settings().*setting.field;
}

// Stores a changed value and sends it: control-C, then "Word value\r".
void CheckLineSetting(Dlg& dialog, const LineSetting& setting) {
    const std::int16_t value = ChosenValue(dialog, setting);
    if (value == Settings().*setting.field)
        return;
    dialog.ParmIsChanged = 1;
    Settings().*setting.field = value;
    DoControlC();
    const std::string command = setting.word + std::to_string(value) + '\r';
    WriteComm(idCommDev, command.data(), static_cast<int>(command.size()));
}

} // namespace

TCommunicationsDlg::TCommunicationsDlg(TWindow* AParent, LPCSTR AName) : TDialog(AParent, AName) {
    ++numSubWindowsOpen;
    for (const LineSetting* setting : LineSettings) {
        TGroupBox* group = new TGroupBox(this, setting->groupId);
        this->*setting->group = group;
        for (const Button& button : setting->buttons)
            this->*button.member = new TRadioButton(this, button.id, group);
    }
    CBRestarttnc = new TCheckBox(this, ID_RESTARTTNC, nullptr);
    ParmIsChanged = 0;
    tncparms.miscparms.DoRestart = 0;
}

// The controls are children of the dialog: the window base deletes them.
TCommunicationsDlg::~TCommunicationsDlg() {
    --numSubWindowsOpen;
}

void TCommunicationsDlg::SetupWindow() {
    TDialog::SetupWindow();
    if (Settings().Restarttnc)
        CBRestarttnc->Check();
    for (const LineSetting* setting : LineSettings)
        for (const Button& button : setting->buttons)
            if (button.value == Settings().*setting->field)
                (this->*button.member)->Check();
}

void TCommunicationsDlg::Ok(RTMessage msg) {
    CheckChanges();
    Settings().Restarttnc = CBRestarttnc->GetCheck() == BF_CHECKED ? 1 : 0;
    if (Settings().Restarttnc == 1 && ParmIsChanged == 1)
        tncparms.miscparms.DoRestart = 1;
    TDialog::Ok(msg);
}

int TCommunicationsDlg::CheckChanges() {
    CheckChangesToBaudRate();
    CheckChangesToDataBits();
    CheckChangesToParity();
    return 1;
}

void TCommunicationsDlg::CheckChangesToBaudRate() {
    CheckLineSetting(*this, BaudRate);
}

void TCommunicationsDlg::CheckChangesToDataBits() {
    CheckLineSetting(*this, DataBits);
}

void TCommunicationsDlg::CheckChangesToParity() {
    CheckLineSetting(*this, Parity);
}
