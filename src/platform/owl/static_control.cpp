/*
 * TStatic shows its text in a QLabel, but reads and writes go through GetTextBytes and
 * SetTextBytes rather than the label itself.
 */
#include "platform/owl/static_control.h"
#include "platform/owl/widget_text.h"
#include "util/bounded_copy.h"

#include <QLabel>

TStatic::TStatic(TWindow* parent, int id, LPCSTR title, int x, int y, int w, int h, WORD textLen,
                 TModule* module)
    : TControl(parent, id, title, x, y, w, h, module), TextLen(textLen) {}

TStatic::TStatic(TWindow* parent, int resourceId, WORD textLen, TModule* module)
    : TControl(parent, resourceId, module), TextLen(textLen) {}

QWidget* TStatic::MakeWidget(QWidget* parentWidget) {
    return new QLabel(FromBytes(Title), parentWidget);
}

// For example, the text "Hello" with size 4 copies "Hel" and a NUL and returns 3.
int TStatic::GetText(LPSTR buffer, int size) {
    return BoundedCopy(buffer, size, GetTextBytes());
}

void TStatic::SetText(LPCSTR text) {
    SetTextBytes(text ? text : "");
}

int TStatic::GetTextLen() {
    // The length is in bytes, with no NUL counted.
    return static_cast<int>(GetTextBytes().size());
}

void TStatic::Clear() {
    SetTextBytes("");
}
