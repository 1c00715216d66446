#pragma once
// Where an edit control's text lives, behind TEdit's calls. Positions and
// lines are the program's: bytes, a line end of CR LF counting two.
//   ModelStore: an EditModel holds the text; a QPlainTextEdit shows it and
//     catches up at most 20 times a second (the log).
//   DocumentStore: a QPlainTextEdit's document is the text (an editor the
//     user types in, as the compose window's).
//   LineStore: a QLineEdit is the text (a dialog's edit field).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class EditModel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

class EditStore {
public:
    virtual ~EditStore() = default;

    virtual std::string Text() const = 0;
    virtual int TextLength() const { return static_cast<int>(Text().size()); }
    virtual void SetText(std::string_view text) = 0;
    virtual bool Insert(std::string_view text) = 0;
    virtual bool DeleteSubText(int start, int end) = 0;
    virtual void SetSelection(int start, int end) = 0;
    virtual void GetSelection(int& start, int& end) const = 0;
    virtual int GetNumLines() const = 0;
    virtual int GetLineIndex(int line) const = 0;
    virtual int GetLineLength(int line) const = 0;
    virtual int GetLineFromPos(int position) const = 0;
    virtual bool GetLine(char* buffer, int size, int line) const = 0;
    virtual bool IsModified() const = 0;
    virtual void ClearModify() = 0;
    virtual std::size_t Capacity() const = 0;
    virtual void SetCapacity(std::size_t capacity) = 0;
    // What a typed character does when the program's handler lets it through.
    virtual void TypeChar(char c) = 0;
    // Brings the view up to date with the text now (a no-op where the view is the text).
    virtual void CatchUp() {}
};

// outOfSpace runs when an insertion does not fit (EN_ERRSPACE).
std::unique_ptr<EditStore> MakeModelStore(std::size_t capacity, std::function<void()> outOfSpace);
// The model store's view, once the control's widget exists.
void AttachModelView(EditStore& store, QPlainTextEdit* view);
std::unique_ptr<EditStore> MakeDocumentStore(QPlainTextEdit* editor);
std::unique_ptr<EditStore> MakeLineStore(QLineEdit* field);
