/*
 * Builds the actions a test feeds to a dialog and carries them out. Type, Click and Look make
 * ControlAction values, and FindDialog picks the visible top-level widget named after a resource.
 * Act finds the control by id, then clicks it or types over its text, or hands the whole dialog to
 * a Look callback.
 */
#include "harness/dialog_user.h"

#include "platform/owl/dialog_loader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The widget a user types into: a field, or the edit part of a combo box.
QWidget* TypingTarget(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
        qobject_cast<QTextEdit*>(control))
        return control;
    return nullptr;
}

// Two controls may share an id (a label and a button): the one that can take
// the action is meant.
QWidget* Target(QWidget* dialog, const ControlAction& action) {
    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (ControlId(widget) != action.id)
            continue;
        if (action.kind == ControlAction::ClickButton && qobject_cast<QAbstractButton*>(widget))
            return widget;
        if (action.kind == ControlAction::TypeText)
            if (QWidget* field = TypingTarget(widget))
                return field;
    }
    return nullptr;
}

void TypeOver(QWidget* field, const std::string& text) {
    field->setFocus();
    // Selecting all first makes the typed text replace the field's content; empty text deletes the
    // selection and leaves the field blank.
    QMetaObject::invokeMethod(field, "selectAll");
    if (text.empty())
        QTest::keyClick(field, Qt::Key_Delete);
    else
        QTest::keyClicks(field, QString::fromLatin1(text.data(), qsizetype(text.size())));
}

} // namespace

ControlAction Type(int id, std::string text) {
    return {ControlAction::TypeText, id, std::move(text)};
}

ControlAction Click(int id) {
    return {ControlAction::ClickButton, id, {}};
}

ControlAction Look(std::function<void(QWidget* dialog)> look) {
    return {ControlAction::LookAt, 0, {}, std::move(look)};
}

QWidget* FindDialog(const char* resourceName) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == resourceName)
            return widget;
    return nullptr;
}

bool Act(QWidget* dialog, const ControlAction& action) {
    // A Look with no dialog falls through to the lookup and is reported as a failure instead of
    // being run.
    if (action.kind == ControlAction::LookAt && dialog) {
        action.look(dialog);
        return true;
    }
    QWidget* target = dialog ? Target(dialog, action) : nullptr;
    if (!target) {
        // A missing control is recorded as a nonfatal test failure, and Act returns false.
        ADD_FAILURE() << "no control " << action.id << " for this action";
        return false;
    }
    if (action.kind == ControlAction::ClickButton)
        static_cast<QAbstractButton*>(target)->click();
    else
        TypeOver(target, action.text);
    return true;
}
