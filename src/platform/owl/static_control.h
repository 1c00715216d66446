#pragma once
// TStatic: a text control (a label); the base of TEdit.
#include "platform/owl/control.h"

class TStatic : public TControl {
public:
    TStatic(TWindow* parent, int id, LPCSTR title, int x, int y, int w, int h, WORD textLen,
            TModule* module = nullptr);
    TStatic(TWindow* parent, int resourceId, WORD textLen, TModule* module = nullptr);

    // Copies at most size-1 bytes of the text and a NUL; returns the count.
    int GetText(LPSTR buffer, int size);
    void SetText(LPCSTR text);
    int GetTextLen();
    void Clear();

    WORD TextLen; // the text's room, NUL included, as the owner gave it

protected:
    QWidget* MakeWidget(QWidget* parentWidget) override;
};
