/*
 * Makes one edit control the whole central widget of a Qt main window and adds Find and Find Next.
 * Respond tries these two commands before TWindow's, and DefCommandProc offers every other command
 * to Editor before TWindow. findText_ keeps the last search between calls, so Find Next repeats it
 * and asks only when there is none yet.
 */
#include "platform/owl/edit_window.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/widget_text.h"

#include <QInputDialog>
#include <QMainWindow>
#include <QPlainTextEdit>

TEditWindow::TEditWindow(TWindow* parent, LPCSTR title, TModule* module)
    : TWindow(parent, title, module),
      Editor(new TEdit(this, ID_EDITOR, nullptr, 0, 0, 0, 0, 0, TRUE)) {}

void TEditWindow::LayoutChildren() {
    auto* frame = qobject_cast<QMainWindow*>(Widget());
    // Layout waits until the frame is a QMainWindow and the editor has its widget; until then
    // nothing is placed.
    if (!frame || !Editor || !Editor->Widget())
        return;
    frame->setCentralWidget(Editor->Widget());
    Editor->Widget()->setFocus();
}

bool TEditWindow::Respond(const TResponseKey& key, RTMessage msg) {
    static const TResponseTable<TEditWindow> table{
        {CommandKey(CM_EDITFIND), &TEditWindow::CMEditFind},
        {CommandKey(CM_EDITFINDNEXT), &TEditWindow::CMEditFindNext},
    };
    return table.Dispatch(*this, key, msg) || TWindow::Respond(key, msg);
}

void TEditWindow::DefCommandProc(RTMessage msg) {
    if (Editor && Editor->Respond(CommandKey(msg.WParam), msg))
        return;
    TWindow::DefCommandProc(msg);
}

void TEditWindow::CMEditFind(RTMessage) {
    bool ok = false;
    const QString text = QInputDialog::getText(Widget(), "Find", "Find what:", QLineEdit::Normal,
                                               FromBytes(findText_), &ok);
    // Cancel or an empty answer keeps the previous search text.
    if (!ok || text.isEmpty())
        return;
    findText_ = ToBytes(text);
    FindText();
}

void TEditWindow::CMEditFindNext(RTMessage msg) {
    if (findText_.empty())
        CMEditFind(msg);
    else
        FindText();
}

void TEditWindow::FindText() {
    auto* view = Editor ? qobject_cast<QPlainTextEdit*>(Editor->Widget()) : nullptr;
    if (!view)
        return;
    // QPlainTextEdit::find searches forward from the cursor and selects the match; if there is no
    // match, a box says so.
    if (!view->find(FromBytes(findText_))) {
        const std::string text = "Cannot find \"" + findText_ + "\".";
        MessageBox(HWindow, text.c_str(), "Find", MB_OK | MB_ICONINFORMATION);
    }
}
