/*
 * Shared behaviour of the table-driven parameter dialogs. The constructor makes one control for
 * each table row, SetupWindow fills the controls from the stored settings, and Ok reads the
 * numbers and then runs CheckChanges, which passes each row to the change detection. The control
 * vectors follow the table's order, so row i of a section always uses index i of its vector. The
 * rows themselves are reached through spans and are not copied.
 */
#include "dialogs/parameter_dlg.h"

#include "app/globals.h"
#include "app/tnc_control.h"
#include "dialogs/change_detection.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "platform/owl/win_api.h"
#include "util/bounded_copy.h"

#include <string>

namespace {

// Passes size-1 as the bound, which leaves the span's last byte out of the text. An empty span
// gives an empty string.
std::string StoredText(std::span<const char> setting) {
    return setting.empty() ? std::string()
                           : std::string(BoundedText(setting.data(), setting.size() - 1));
}

// Control-C, then the word, a blank, the text and a carriage return in one write.
void SendText(LPCSTR word, std::span<const char> setting) {
    // A word W with the stored text ABC gives "W ABC\r", 6 bytes, sent in a single WriteComm.
    const std::string line = std::string(word) + ' ' + StoredText(setting) + '\r';
    DoControlC();
    WriteComm(idCommDev, line.data(), static_cast<int>(line.size()));
}

} // namespace

// Reads is sized to the number rows up front, so Ok can index it by row without growing it.
TParameterDlg::TParameterDlg(TWindow* AParent, LPCSTR AName, const ParameterTable& table)
    : TDialog(AParent, AName), Table(table), Reads(table.numbers.size()) {
    for (const NumberParameter& number : Table.numbers)
        Edits.push_back(new TEdit(this, number.id, NumberTextLen));
    for (const TextParameter& text : Table.texts)
        TextEdits.push_back(new TEdit(this, text.id, text.textLen));
    for (const SwitchParameter& onOff : Table.switches)
        CheckBoxes.push_back(new TCheckBox(this, onOff.id, nullptr));
    // While this count is nonzero, the receive path does not bring the main window to the top.
    ++numSubWindowsOpen;
}

// The count drops first, and then every control this dialog created with new is deleted.
TParameterDlg::~TParameterDlg() {
    --numSubWindowsOpen;
    for (TCheckBox* box : CheckBoxes)
        delete box;
    for (TEdit* edit : TextEdits)
        delete edit;
    for (TEdit* edit : Edits)
        delete edit;
}

void TParameterDlg::SetupWindow() {
    TDialog::SetupWindow();
    // The numbers are shown as their stored text, not as parsed integers.
    for (const NumberParameter& number : Table.numbers)
        SetDlgItemText(HWindow, number.id, StoredText(number.setting).c_str());
    for (std::size_t i = 0; i < Table.texts.size(); ++i) {
        SetDlgItemText(HWindow, Table.texts[i].id, StoredText(Table.texts[i].setting).c_str());
        // Cleared after the programmatic fill so that it does not count as an edit; CheckTextEdits
        // skips any field that is not modified.
        TextEdits[i]->ClearModify();
    }
    // Boxes start unchecked, so only the switches whose flag is nonzero need Check.
    for (std::size_t i = 0; i < Table.switches.size(); ++i)
        if (*Table.switches[i].setting)
            CheckBoxes[i]->Check();
}

void TParameterDlg::Ok(RTMessage msg) {
    for (std::size_t i = 0; i < Table.numbers.size(); ++i) {
        // GetDlgItemInt is told the number is unsigned, so a minus sign or non-digits leave
        // translated FALSE and errorflag 0.
        BOOL translated = FALSE;
        Reads[i].value =
            static_cast<WORD>(GetDlgItemInt(HWindow, Table.numbers[i].id, &translated, FALSE));
        Reads[i].errorflag = translated ? 1 : 0;
    }
    // A rejected number returns 0 here, which keeps the dialog open for correction.
    if (CheckChanges())
        TDialog::Ok(msg);
}

std::int16_t TParameterDlg::CheckChanges() {
    // Texts and switches are reached only when every number is accepted, so a rejected number
    // leaves them untouched.
    if (!CheckNumberChanges())
        return 0;
    CheckTextEdits();
    CheckSwitchChanges();
    return 1;
}

std::int16_t TParameterDlg::CheckNumberChanges() {
    for (std::size_t i = 0; i < Table.numbers.size(); ++i) {
        const NumberParameter& number = Table.numbers[i];
        // Stops at the first row rejected; the rows after it are not checked.
        if (!CheckChangesToEditInt(HWindow, number.setting, Reads[i].value, number.word, number.low,
                                   number.high, Reads[i].errorflag, 1))
            return 0;
    }
    return 1;
}

// A field the user left alone is neither read nor sent.
void TParameterDlg::CheckTextEdits() {
    for (std::size_t i = 0; i < Table.texts.size(); ++i) {
        const TextParameter& text = Table.texts[i];
        if (!TextEdits[i]->IsModified())
            continue;
        // The field is read back into its setting before SendText sends that stored text.
        CheckTextChanges(HWindow, static_cast<std::int16_t>(text.id), text.setting,
                         static_cast<std::int16_t>(text.textLen));
        SendText(text.word, text.setting);
    }
}

void TParameterDlg::CheckSwitchChanges() {
    for (std::size_t i = 0; i < Table.switches.size(); ++i) {
        const SwitchParameter& onOff = Table.switches[i];
        // GetCheck's state is narrowed to int16 and handed on with the stored flag for comparison.
        CheckChangesToCheckBox(*onOff.setting, static_cast<std::int16_t>(CheckBoxes[i]->GetCheck()),
                               onOff.word);
    }
}
