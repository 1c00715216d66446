#pragma once
// What a user does to a dialog, one control at a time, so that a dialog's
// test reads as a table: the actions, then the bytes on the wire, the
// settings record and the profile.
#include <functional>
#include <string>
#include <vector>

class QWidget;

struct ControlAction {
    enum Kind { TypeText, ClickButton, LookAt } kind;
    int id;                               // the control's id in the template
    std::string text;                     // TypeText: what the field holds afterwards
    std::function<void(QWidget*)> look{}; // LookAt: runs with the dialog
};

// Selects the field's text and types text over it, key by key (an empty text
// deletes it), as a user edits a field: the field counts as modified.
ControlAction Type(int id, std::string text);
// Clicks a push button, check box or radio button once.
ControlAction Click(int id);
// A look at the open dialog between actions: what it shows, what the
// program holds by then.
ControlAction Look(std::function<void(QWidget* dialog)> look);

// The visible dialog made from the template resourceName; null if none.
QWidget* FindDialog(const char* resourceName);
// Does the action on the dialog's control; false (with a test failure) when
// the dialog has no such control or it cannot take the action.
bool Act(QWidget* dialog, const ControlAction& action);
