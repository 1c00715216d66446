#pragma once
// TEdit: an edit control with the program's positions and lines (bytes
// shown as Latin-1; CR LF, a lone CR or a lone LF ends a line).
//
// Where the text lives:
//   - a multi-line control created in a module of its own (a TModule made
//     over a memory block, as the log's) keeps it in an EditModel of
//     kDataBlockCapacity bytes; its view catches up at most 20 times a second
//     and keeps the newest text in view unless the user scrolled back;
//   - any other control keeps it in its Qt widget: a QPlainTextEdit for a
//     multi-line control the user edits, a QLineEdit for a one-line field.
// textLen-1 characters fit when textLen is above 1; 0 or 1 sets no limit.
// A multi-line control shows the system's fixed-pitch font until WM_SETFONT.
#include "platform/owl/static_control.h"
#include <cstddef>
#include <memory>

class EditStore;

constexpr std::size_t kDataBlockCapacity = 60000;

class TEdit : public TStatic {
public:
    TEdit(TWindow* parent, int id, LPCSTR text, int x, int y, int w, int h, WORD textLen,
          BOOL multiLine, TModule* module = nullptr);
    TEdit(TWindow* parent, int resourceId, WORD textLen, TModule* module = nullptr);
    ~TEdit() override;

    // Replaces the selection (at the caret) with text; an insertion that
    // does not fit raises EN_ERRSPACE (ENErrSpace) while it runs.
    void Insert(LPCSTR text);
    // Selects start..end and deletes it when not empty; (-2, -2) puts the
    // caret at the end. TRUE when something was deleted.
    BOOL DeleteSubText(int start, int end);
    BOOL DeleteSelection();
    BOOL SetSelection(int start, int end);
    void GetSelection(int& start, int& end);

    // Lines from 0; line -1 is the caret's line.
    int GetNumLines();
    int GetLineIndex(int line);
    int GetLineLength(int line);
    int GetLineFromPos(int position);
    // At most size-1 bytes of the line and a NUL; FALSE (buffer empty) if none.
    BOOL GetLine(LPSTR buffer, int size, int line);

    BOOL IsModified();
    void ClearModify();
    std::size_t Capacity() const;
    void SetCapacity(std::size_t capacity);
    bool KeepsTextInModel() const { return modelKept_; }
    // Brings the view up to date now instead of at the next catch-up (tests).
    void CatchUpView();

    // The control's own notification that an insertion did not fit. The
    // default beeps and tells the parent (ChildKey of the control's id).
    virtual void ENErrSpace(RTMessage msg);
    virtual void CMEditCut(RTMessage msg);
    virtual void CMEditCopy(RTMessage msg);
    virtual void CMEditPaste(RTMessage msg);
    virtual void CMEditDelete(RTMessage msg);
    virtual void CMEditClear(RTMessage msg);
    virtual void CMEditUndo(RTMessage msg);

    bool Respond(const TResponseKey& key, RTMessage msg) override;
    // A character let through types it (into the model, or Qt's editor).
    void DefWndProc(RTMessage msg) override;
    std::string GetTextBytes() const override;
    void SetTextBytes(std::string_view text) override;

protected:
    QWidget* MakeWidget(QWidget* parentWidget) override;
    void WireWidget() override;

private:
    void RaiseErrSpace();
    void InvokeOnView(const char* slot);

    BOOL multiLine_;
    bool modelKept_;
    std::unique_ptr<EditStore> store_;
};
