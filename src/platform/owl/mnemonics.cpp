/*
 * Lets a mnemonic shared by several controls of a dialog cycle the focus among them. One filter
 * object, owned by the dialog, is put on every button and every label with a buddy whose text has
 * a mnemonic. Qt sends such a widget an ambiguous Shortcut event when its key belongs to more than
 * one shortcut. The filter then walks the Tab chain from the focused widget and focuses the next
 * control that a visible, enabled holder of the same key points at.
 */
#include "platform/owl/mnemonics.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QLabel>
#include <QShortcutEvent>
#include <QWidget>

namespace {

// The control that takes the focus for a mnemonic: a label's field, or the
// button itself. Null when the widget carries no mnemonic.
QWidget* MnemonicTarget(QWidget* widget, QKeySequence& key) {
    // A label counts only when it has a buddy; key is filled in as well, and is empty for text
    // without a mnemonic.
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
        key = QKeySequence::mnemonic(label->text());
        return label->buddy();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        key = QKeySequence::mnemonic(button->text());
        return button;
    }
    return nullptr;
}

class SharedMnemonics : public QObject {
public:
    explicit SharedMnemonics(QWidget* dialog) : QObject(dialog), dialog_(dialog) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return QObject::eventFilter(watched, event);
        const auto* shortcut = static_cast<QShortcutEvent*>(event);
        // A mnemonic of one control alone is passed on, so Qt focuses the buddy or clicks the
        // button.
        if (!shortcut->isAmbiguous())
            return false;
        if (QWidget* next = NextTarget(shortcut->key())) {
            next->setFocus(Qt::ShortcutFocusReason);
            dialog_->setAttribute(Qt::WA_KeyboardFocusChange);
        }
        // The ambiguous event is swallowed even when no next target exists, so Qt's own
        // turn-taking never runs.
        return true;
    }

private:
    bool IsTarget(const QWidget* candidate, const QKeySequence& key) const {
        for (QWidget* widget : dialog_->findChildren<QWidget*>()) {
            QKeySequence own;
            const QWidget* target = MnemonicTarget(widget, own);
            if (target == candidate && own == key && widget->isVisible() && widget->isEnabled())
                return true;
        }
        return false;
    }

    // Walks the Tab chain from the focus; the chain is a ring of the dialog.
    QWidget* NextTarget(const QKeySequence& key) const {
        QWidget* start = dialog_->focusWidget() ? dialog_->focusWidget() : dialog_;
        QWidget* widget = start->nextInFocusChain();
        // The walk ends on coming back to start, on a null link, or after 10000 steps.
        for (int steps = 0; widget && widget != start && steps < 10000; ++steps) {
            if (widget->isEnabled() && widget->focusPolicy() & Qt::TabFocus &&
                IsTarget(widget, key))
                return widget;
            widget = widget->nextInFocusChain();
        }
        return nullptr;
    }

    QWidget* dialog_;
};

} // namespace

void CycleSharedMnemonics(QWidget* dialog) {
    // The filter is a child of the dialog and goes with it; widgets whose text has no mnemonic get
    // none.
    auto* filter = new SharedMnemonics(dialog);
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        QKeySequence key;
        if (MnemonicTarget(widget, key) && !key.isEmpty())
            widget->installEventFilter(filter);
    }
}
