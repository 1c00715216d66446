/*
 * Drives the QComboBox a combo box control is bound to; each method returns CB_ERR, or 0 for a
 * count, when the control has no such widget. List entries cross between byte strings and QString
 * through FromBytes and ToBytes. The edit field's text goes through the window's GetTextBytes and
 * SetTextBytes.
 */
#include "platform/owl/combo_box.h"
#include "platform/owl/widget_text.h"
#include "util/bounded_copy.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

QComboBox* Box(QWidget* widget) {
    return qobject_cast<QComboBox*>(widget);
}

} // namespace

TComboBox::TComboBox(TWindow* parent, int resourceId, WORD textLen, TModule* module)
    : TControl(parent, resourceId, module), TextLen(textLen) {}

void TComboBox::SetupWindow() {
    TControl::SetupWindow();
    QComboBox* box = Box(Widget());
    // TextLen counts a terminating NUL, so 81 allows 80 characters, and a TextLen of 0 or 1 leaves
    // the field unlimited.
    if (box && box->lineEdit() && TextLen > 1)
        box->lineEdit()->setMaxLength(TextLen - 1);
}

int TComboBox::AddString(LPCSTR text) {
    QComboBox* box = Box(Widget());
    if (!box)
        return CB_ERR;
    const QString entry = FromBytes(text ? text : "");
    int at = box->count();
    // Scans for the first entry that compares greater, ignoring case, so an equal entry goes after
    // the existing ones. For example, "b" added to "A", "B", "c" goes in at 2.
    if (box->property("sorted").toBool()) {
        at = 0;
        while (at < box->count() &&
               QString::compare(box->itemText(at), entry, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    // Inserting into an editable box must not replace what the user typed.
    const QString typed = box->currentText();
    box->insertItem(at, entry);
    if (box->isEditable())
        box->setEditText(typed);
    return at;
}

int TComboBox::GetCount() {
    QComboBox* box = Box(Widget());
    return box ? box->count() : 0;
}

int TComboBox::GetString(LPSTR buffer, int size, int index) {
    QComboBox* box = Box(Widget());
    if (!box || index < 0 || index >= box->count())
        return CB_ERR;
    return BoundedCopy(buffer, size, ToBytes(box->itemText(index)));
}

int TComboBox::GetStringLen(int index) {
    QComboBox* box = Box(Widget());
    if (!box || index < 0 || index >= box->count())
        return CB_ERR;
    // Counted in the item's QString units, not in the bytes ToBytes gives.
    return static_cast<int>(box->itemText(index).size());
}

void TComboBox::ClearList() {
    if (QComboBox* box = Box(Widget())) {
        // Keeps the typed text across the clear, as AddString does across an insert.
        const QString typed = box->currentText();
        box->clear();
        if (box->isEditable())
            box->setEditText(typed);
    }
}

int TComboBox::GetSelIndex() {
    QComboBox* box = Box(Widget());
    return box ? box->currentIndex() : CB_ERR;
}

int TComboBox::SetSelIndex(int index) {
    QComboBox* box = Box(Widget());
    // -1 is accepted and clears the selection, and an index past the last entry leaves the box
    // unchanged.
    if (!box || index < -1 || index >= box->count())
        return CB_ERR;
    box->setCurrentIndex(index);
    return index;
}

int TComboBox::GetText(LPSTR buffer, int size) {
    return BoundedCopy(buffer, size, GetTextBytes());
}

void TComboBox::SetText(LPCSTR text) {
    SetTextBytes(text ? text : "");
}

// Measures the same bytes GetText copies, so a buffer of GetTextLen() + 1 holds the whole text.
int TComboBox::GetTextLen() {
    return static_cast<int>(GetTextBytes().size());
}
