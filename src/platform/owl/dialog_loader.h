#pragma once
// Platform side of dialogs: loading a template and finding its controls.
#include "platform/wintypes.h"
#include <QDialog>
#include <string>

// The dialog window a template becomes. Enter and Escape are told to the
// dialog object as button commands, and it opens with the focus in its first
// control (an edit field's text selected, ready to be typed over) unless the
// program put the focus elsewhere, as a Windows dialog does.
class DialogFrame : public QDialog {
public:
    explicit DialogFrame(QWidget* parent) : QDialog(parent) {}
    void SetTarget(HWND target) { target_ = target; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int DefaultButtonId() const;
    HWND target_ = nullptr;
};

// Loads :/dialogs/NAME.ui; null (and a line on standard error saying why)
// when the template is missing or broken.
DialogFrame* LoadDialogTemplate(const std::string& name, QWidget* parent);
// A widget's control id (the ctrlId property), -1 if it has none.
int ControlId(const QObject* widget);
// The first control with that id, in template order; null if none.
QWidget* FindControl(const QWidget* dialog, int id);
