#include "platform/owl/mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QShortcutEvent>
#include <algorithm>
#include <vector>

namespace {

// The item a dialog's mnemonic reaches: a label's buddy, or the button itself.
QWidget* MnemonicTarget(QWidget* widget, const QKeySequence& key) {
    QWidget* target = nullptr;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        target = label->buddy();
        text = label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        target = button;
        text = button->text();
    }
    if (!target || !widget->isVisible() || !target->isVisible() || !target->isEnabled())
        return nullptr;
    return QKeySequence::mnemonic(text) == key ? target : nullptr;
}

class DialogMnemonics final : public QObject {
public:
    explicit DialogMnemonics(QWidget* dialog) : QObject(dialog), dialog_(dialog) {
        for (QWidget* widget : dialog->findChildren<QWidget*>())
            if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget))
                widget->installEventFilter(this);
    }

    // Qt tells each owner of an ambiguous shortcut in turn; whichever it
    // tells, the focus goes to the next target after the focus.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* shortcut = static_cast<QShortcutEvent*>(event);
        if (!shortcut->isAmbiguous())
            return false;
        const std::vector<QWidget*> targets = Targets(shortcut->key());
        if (targets.size() == 1 && qobject_cast<QAbstractButton*>(targets.front())) {
            // The other owners are hidden or disabled: the one left acts.
            targets.front()->setFocus(Qt::ShortcutFocusReason);
            static_cast<QAbstractButton*>(targets.front())->animateClick();
        } else if (!targets.empty()) {
            NextAfterFocus(targets)->setFocus(Qt::ShortcutFocusReason);
        }
        return true;
    }

private:
    std::vector<QWidget*> Targets(const QKeySequence& key) const {
        std::vector<QWidget*> targets;
        for (QWidget* widget : dialog_->findChildren<QWidget*>())
            if (QWidget* target = MnemonicTarget(widget, key))
                targets.push_back(target);
        return targets;
    }

    // The first target in the Tab order after the focus, round to the start.
    QWidget* NextAfterFocus(const std::vector<QWidget*>& targets) const {
        QWidget* focus = QApplication::focusWidget();
        QWidget* start = focus && dialog_->isAncestorOf(focus) ? focus : dialog_;
        for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain())
            if (std::find(targets.begin(), targets.end(), w) != targets.end())
                return w;
        return targets.front();
    }

    QWidget* dialog_;
};

class MenuMnemonics final : public QObject {
public:
    explicit MenuMnemonics(QMenu* menu) : QObject(menu), menu_(menu) {
        menu->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().size() != 1 ||
            (key->modifiers() & ~(Qt::AltModifier | Qt::ShiftModifier | Qt::KeypadModifier)))
            return false;
        const QList<QAction*> actions = menu_->actions();
        std::vector<qsizetype> matches;
        for (qsizetype i = 0; i < actions.size(); ++i)
            if (Carries(actions[i], key->text().at(0).toUpper()))
                matches.push_back(i);
        if (matches.size() < 2)
            return false;
        const qsizetype current = actions.indexOf(menu_->activeAction());
        const auto after = std::find_if(matches.begin(), matches.end(),
                                        [current](qsizetype i) { return i > current; });
        MoveHighlightTo(actions[after == matches.end() ? matches.front() : *after]);
        return true;
    }

private:
    static bool Carries(const QAction* action, QChar letter) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            return false;
        const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
        return !mnemonic.isEmpty() && mnemonic[0].key() == letter.unicode();
    }

    // Up and Down move the highlight without opening a submenu, as a
    // shared mnemonic must; they pass over what cannot be highlighted.
    void MoveHighlightTo(QAction* target) {
        const QList<QAction*> actions = menu_->actions();
        for (qsizetype steps = 0; steps < actions.size() && menu_->activeAction() != target;
             ++steps) {
            const bool down = actions.indexOf(target) > actions.indexOf(menu_->activeAction());
            QKeyEvent move(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
            QCoreApplication::sendEvent(menu_, &move);
        }
    }

    QMenu* menu_;
};

} // namespace

void CycleSharedMnemonics(QWidget* dialog) {
    if (dialog)
        new DialogMnemonics(dialog);
}

void CycleSharedMnemonics(QMenu* menu) {
    if (menu)
        new MenuMnemonics(menu);
}
