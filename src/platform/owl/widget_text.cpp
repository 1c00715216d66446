/*
 * Reads and sets the text of a widget as one QString for each kind of Qt widget the program uses.
 * Line ends of multi-line edits are converted between LF and CR LF.
 */
#include "platform/owl/widget_text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <cstring>

// The checks run in order and the first kind that matches decides. Any other widget, such as a
// top-level window, gives its window title, and null gives an empty string.
QString WidgetText(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    // Qt holds lines with LF, so "a\nb" comes back as "a\r\nb", four characters long.
    if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return edit->toPlainText().replace('\n', QStringLiteral("\r\n"));
    if (auto* edit = qobject_cast<const QTextEdit*>(widget))
        return edit->toPlainText().replace('\n', QStringLiteral("\r\n"));
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    return widget ? widget->windowTitle() : QString();
}

// The same kinds are checked in the same order. Each CR LF pair becomes LF for a multi-line edit;
// a lone CR is left as it is.
void SetWidgetText(QWidget* widget, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        edit->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* edit = qobject_cast<QTextEdit*>(widget))
        edit->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable())
        combo->setEditText(text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(text);
    else if (widget)
        widget->setWindowTitle(text);
}
