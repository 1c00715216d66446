#pragma once
// The parameter dialogs with an OK button (Timing, Packet Format, Link,
// Display, Digipeater, Mailbox) are one family. Each is its table, in the
// order OK handles it: the numbers, each an edit control showing a TNC value
// held as decimal text, then the texts, each sent whenever the user edited
// it, then the switches, each a check box. This shared part fills the
// controls from the settings record at set-up and, on OK, hands every row to
// the change detection, which stores and sends only what changed; the first
// number rejected keeps the dialog open.
//
// The members the dialogs have one by one (Edit_TXDELAY, Txdelay,
// errorflagTxdelay, EDCtext, CBRelink...) are here one per row: Edits[i],
// Reads[i], TextEdits[i] and CheckBoxes[i] belong to row i of the table.
#include "platform/owl/button.h"
#include "platform/owl/dialog.h"
#include "platform/owl/edit.h"
#include <cstdint>
#include <span>
#include <vector>

// A TNC parameter held as decimal text, typed into an edit control.
struct NumberParameter {
    int id;                  // the edit control
    LPCSTR label;            // its label in the template, mnemonic and all
    std::span<char> setting; // the text in tncparms
    std::int16_t low;        // the accepted range, both ends included
    std::int16_t high;
    LPCSTR word; // the TNC command word
};

// A TNC text, typed into an edit control. It is sent as the word, a blank,
// the text ("OFF" for none) and a carriage return whenever the field was
// edited, even back to what it was.
struct TextParameter {
    int id;                  // the edit control
    LPCSTR label;            // its label in the template
    std::span<char> setting; // the text in tncparms
    WORD textLen;            // textLen-1 characters can be typed and kept
    LPCSTR word;             // the TNC command word
};

// An on/off TNC parameter held as 0 or 1, shown in a check box.
struct SwitchParameter {
    int id;                // the check box
    LPCSTR label;          // its text in the template
    std::int16_t* setting; // the flag in tncparms
    LPCSTR word;           // the TNC command word
};

struct ParameterTable {
    std::span<const NumberParameter> numbers = {};
    std::span<const SwitchParameter> switches = {};
    std::span<const TextParameter> texts = {};
};

class TParameterDlg : public TDialog {
public:
    // Three characters at most in a numeric field.
    static constexpr WORD NumberTextLen = 4;

    TParameterDlg(TWindow* AParent, LPCSTR AName, const ParameterTable& table);
    ~TParameterDlg() override;

    // Shows the stored numbers and texts, and checks the boxes whose switch is on.
    void SetupWindow() override;
    // Reads every number, then CheckChanges; closes only when that accepts.
    void Ok(RTMessage msg) override;
    // 0 at the first number rejected, otherwise 1.
    virtual std::int16_t CheckChanges();

    // What Ok read from a numeric field: the number and whether it was one.
    struct NumberRead {
        WORD value = 0;
        std::int16_t errorflag = 0; // nonzero when the text was read as a number
    };

    const ParameterTable Table;
    std::vector<TEdit*> Edits;
    std::vector<TEdit*> TextEdits;
    std::vector<TCheckBox*> CheckBoxes;
    std::vector<NumberRead> Reads;

protected:
    // The steps of CheckChanges, for a dialog that puts more between them.
    std::int16_t CheckNumberChanges();
    void CheckTextEdits();
    void CheckSwitchChanges();
};
