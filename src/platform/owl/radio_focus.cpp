/*
 * Puts one filter, owned by the dialog, on all its radio buttons. When Tab or Backtab lands on an
 * unchecked exclusive button, the focus moves on to the checked button among its direct siblings.
 */
#include "platform/owl/radio_focus.h"

#include <QFocusEvent>
#include <QRadioButton>

namespace {

// The checked button among the exclusive buttons beside this one; null if none.
QRadioButton* CheckedSibling(const QRadioButton* button) {
    if (!button->parentWidget())
        return nullptr;
    // Only buttons under the same parent widget count as one group, as with Qt's auto-exclusive
    // grouping.
    for (QRadioButton* other :
         button->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other->autoExclusive() && other->isChecked())
            return other;
    return nullptr;
}

class CheckedRadioTakesFocus : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            auto* button = static_cast<QRadioButton*>(watched);
            // Other focus reasons, such as a click, keep Qt's behaviour. The checked button then
            // gets its own FocusIn, which passes through because it is checked.
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
                button->autoExclusive() && !button->isChecked())
                if (QRadioButton* checked = CheckedSibling(button))
                    checked->setFocus(reason);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void FocusRadioGroupsAtTheirChoice(QWidget* dialog) {
    auto* filter = new CheckedRadioTakesFocus(dialog);
    for (QRadioButton* button : dialog->findChildren<QRadioButton*>())
        button->installEventFilter(filter);
}
