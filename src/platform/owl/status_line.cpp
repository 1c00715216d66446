/*
 * Puts status text into one plain-text label in a main window's status bar, building the label on
 * first use and reusing it after that.
 */
#include "platform/owl/status_line.h"
#include "platform/text/readable_text.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <cstring>

namespace {

// A permanent label: the status bar's own messages would hide and clear it.
QLabel* StatusLabel(QMainWindow* frame) {
    QStatusBar* bar = frame->statusBar();
    // The label is found again by its object name, so only the first call builds it.
    if (auto* label = bar->findChild<QLabel*>("statusLine"))
        return label;
    bar->setSizeGripEnabled(false);
    auto* label = new QLabel(bar);
    label->setObjectName("statusLine");
    label->setAccessibleName("Status");
    label->setFocusPolicy(Qt::NoFocus);
    label->setTextFormat(Qt::PlainText);
    // Stretch 1 gives the label all of the bar's width.
    bar->addWidget(label, 1);
    return label;
}

} // namespace

BOOL SetStatusLine(HWND hwnd, LPCSTR text) {
    auto* frame = qobject_cast<QMainWindow*>(WidgetFromHandle(hwnd));
    if (!frame)
        return FALSE;
    const QString shown = ReadableText(text ? std::string_view(text, std::strlen(text)) : "");
    QLabel* label = StatusLabel(frame);
    // Text that has not changed is not set again, so repeating a status leaves the label as it is.
    if (label->text() != shown)
        label->setText(shown);
    return TRUE;
}
