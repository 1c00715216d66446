#pragma once
// Check boxes, radio buttons and group boxes of a dialog template.
#include "platform/owl/control.h"

constexpr WORD BF_UNCHECKED = 0;
constexpr WORD BF_CHECKED = 1;
constexpr WORD BF_GRAYED = 2;

class TGroupBox : public TControl {
public:
    TGroupBox(TWindow* parent, int resourceId, TModule* module = nullptr);
};

class TCheckBox : public TControl {
public:
    TCheckBox(TWindow* parent, int resourceId, TGroupBox* group, TModule* module = nullptr);

    // BF_UNCHECKED, BF_CHECKED, or BF_GRAYED for a three-state box in between.
    WORD GetCheck();
    // Sets the state without a click: nothing is reported to the dialog.
    void SetCheck(WORD state);
    void Check() { SetCheck(BF_CHECKED); }
    void Uncheck() { SetCheck(BF_UNCHECKED); }
    void Toggle() { SetCheck(GetCheck() == BF_CHECKED ? BF_UNCHECKED : BF_CHECKED); }

    TGroupBox* Group;
};

class TRadioButton : public TCheckBox {
public:
    TRadioButton(TWindow* parent, int resourceId, TGroupBox* group, TModule* module = nullptr);
};
