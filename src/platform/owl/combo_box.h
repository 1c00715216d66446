#pragma once
// TComboBox: a combo box of a dialog template, with an edit field whose text
// is limited to textLen-1 characters. A box whose template sets the dynamic
// property sorted (true) keeps its list sorted, as CBS_SORT did.
#include "platform/owl/control.h"

constexpr int CB_ERR = -1;

class TComboBox : public TControl {
public:
    TComboBox(TWindow* parent, int resourceId, WORD textLen, TModule* module = nullptr);

    // Adds a string to the list; returns its index.
    int AddString(LPCSTR text);
    int GetCount();
    // Copies at most size-1 bytes of entry index and a NUL; CB_ERR if no such entry.
    int GetString(LPSTR buffer, int size, int index);
    int GetStringLen(int index);
    void ClearList();
    int GetSelIndex();
    int SetSelIndex(int index);

    // The edit field's text.
    int GetText(LPSTR buffer, int size);
    void SetText(LPCSTR text);
    int GetTextLen();

    WORD TextLen;

protected:
    void SetupWindow() override;
};
