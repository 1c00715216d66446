#pragma once
// The command line: a small modeless dialog in which the user types lines for
// the TNC. Enter sends the line and a carriage return; a counter shows how
// many characters the field holds.
#include "platform/owl/dialog.h"
#include "platform/owl/edit.h"
#include "terminal/command_history.h"
#include <cstdint>
#include <optional>
#include <string>

// The command field: keeps the counter up to date as characters are typed;
// Up and Down recall the lines sent before.
class TCmdEdit : public TEdit {
public:
    TCmdEdit(TWindow* parent, int resourceId, WORD textLen);

    std::int16_t nchar; // characters in the field after the last typed one

    void SetupWindow() override;
    void WMChar(RTMessage msg);
    void WMKeydown(RTMessage msg);
    // The line is being sent: it goes into the history.
    void Remember(const char* line, int n);

    bool Respond(const TResponseKey& key, RTMessage msg) override;

private:
    void Recall(const std::optional<std::string>& line);
    void ShowCount();

    CommandHistory history_ = LoadCommandHistory();
};

class TCommandLineDlg : public TDialog {
public:
    TCommandLineDlg(TWindow* AParent, LPCSTR AName);
    ~TCommandLineDlg() override;

    TCmdEdit* Editor;
    TStatic* Static;

    void SetupWindow() override;
    void Send(RTMessage msg);
    void Close(RTMessage msg);
    void Ctrl_C(RTMessage msg);
    void Converse(RTMessage msg);

    bool Respond(const TResponseKey& key, RTMessage msg) override;
};
