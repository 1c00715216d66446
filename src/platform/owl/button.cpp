/*
 * Reads and sets the check state of the Qt widget that a check box or radio button is bound to. A
 * QCheckBox maps all three states, with partially checked read as BF_GRAYED. Any other button is
 * only checked or unchecked, and a control with no button widget reads as unchecked and ignores
 * SetCheck.
 */
#include "platform/owl/button.h"

#include <QCheckBox>

TGroupBox::TGroupBox(TWindow* parent, int resourceId, TModule* module)
    : TControl(parent, resourceId, module) {}

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox* group, TModule* module)
    : TControl(parent, resourceId, module), Group(group) {}

TRadioButton::TRadioButton(TWindow* parent, int resourceId, TGroupBox* group, TModule* module)
    : TCheckBox(parent, resourceId, group, module) {}

WORD TCheckBox::GetCheck() {
    if (auto* box = qobject_cast<QCheckBox*>(Widget())) {
        switch (box->checkState()) {
        case Qt::Checked:
            return BF_CHECKED;
        case Qt::PartiallyChecked:
            return BF_GRAYED;
        default:
            return BF_UNCHECKED;
        }
    }
    auto* button = qobject_cast<QAbstractButton*>(Widget());
    return button && button->isChecked() ? BF_CHECKED : BF_UNCHECKED;
}

void TCheckBox::SetCheck(WORD state) {
    if (auto* box = qobject_cast<QCheckBox*>(Widget())) {
        box->setCheckState(state == BF_CHECKED  ? Qt::Checked
                           : state == BF_GRAYED ? Qt::PartiallyChecked
                                                : Qt::Unchecked);
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(Widget());
    if (!button)
        return;
    // An exclusive radio button cannot be cleared in Qt; a Windows one can.
    const bool exclusive = button->autoExclusive();
    // Exclusivity is dropped while clearing, so a checked radio button can go unchecked, and it is
    // kept while checking so that the others in its group clear as usual.
    button->setAutoExclusive(exclusive && state == BF_CHECKED);
    button->setChecked(state == BF_CHECKED);
    // The button's own exclusivity setting is put back either way.
    button->setAutoExclusive(exclusive);
}
