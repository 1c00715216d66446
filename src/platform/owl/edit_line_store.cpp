// A dialog's one-line edit field: the QLineEdit is the text.
#include "platform/owl/edit_store.h"
#include "platform/owl/widget_text.h"
#include "util/bounded_copy.h"

#include <QLineEdit>
#include <QPointer>

namespace {

// This is Qt's default maxLength, and SetCapacity uses it to mean no limit.
constexpr int kQtDefaultMaxLength = 32767;

class LineStore final : public EditStore {
public:
    // The QLineEdit is the whole text: it is one line with no breaks, so program positions equal
    // Qt positions. field_ is a QPointer, and every method checks it.
    explicit LineStore(QLineEdit* field) : field_(field) {}

    std::string Text() const override { return field_ ? ToBytes(field_->text()) : std::string(); }
    void SetText(std::string_view text) override {
        if (field_)
            field_->setText(FromBytes(text));
    }
    bool Insert(std::string_view text) override {
        if (!field_)
            return false;
        // QLineEdit::insert replaces any selection and respects maxLength, but this still returns
        // true even when text is cut short.
        field_->insert(FromBytes(text));
        return true;
    }
    bool DeleteSubText(int start, int end) override {
        if (!field_)
            return false;
        SetSelection(start, end);
        // del() removes the selected text, so the result reports whether the mapped range was
        // non-empty.
        const bool deleting = field_->hasSelectedText();
        if (deleting)
            field_->del();
        return deleting;
    }
    void SetSelection(int start, int end) override {
        if (!field_)
            return;
        if (start == -1) {
            field_->deselect();
            return;
        }
        // Negative positions and positions past the end mean the end, so (-2, -2) puts the caret
        // after the last character.
        const int from = Clamp(start);
        const int to = Clamp(end);
        if (from == to)
            field_->setCursorPosition(from);
        else
            field_->setSelection(from, to - from);
    }
    void GetSelection(int& start, int& end) const override {
        start = end = 0;
        if (!field_)
            return;
        if (field_->hasSelectedText()) {
            start = field_->selectionStart();
            // The end is derived from the selected text's length, because selectionStart gives
            // only the start.
            end = start + static_cast<int>(field_->selectedText().size());
        } else {
            start = end = field_->cursorPosition();
        }
    }
    int GetNumLines() const override { return 1; }
    int GetLineIndex(int line) const override { return IsLine(line) ? 0 : -1; }
    int GetLineLength(int line) const override { return IsLine(line) ? TextLength() : -1; }
    int GetLineFromPos(int) const override { return 0; }
    bool GetLine(char* buffer, int size, int line) const override {
        BoundedCopy(buffer, size, IsLine(line) ? Text() : std::string());
        return IsLine(line);
    }
    bool IsModified() const override { return field_ && field_->isModified(); }
    void ClearModify() override {
        if (field_)
            field_->setModified(false);
    }
    std::size_t Capacity() const override {
        return field_ ? static_cast<std::size_t>(field_->maxLength()) : 0;
    }
    void SetCapacity(std::size_t capacity) override {
        // A capacity of 0, or one at or above Qt's default, gives the default; 79 gives 79.
        if (field_)
            field_->setMaxLength(capacity > 0 && capacity < kQtDefaultMaxLength
                                     ? static_cast<int>(capacity)
                                     : kQtDefaultMaxLength);
    }
    void TypeChar(char c) override {
        if (!field_)
            return;
        // A CR, a lone LF and other control bytes except tab are dropped, because a one-line field
        // has no line breaks.
        if (c == '\b')
            field_->backspace();
        else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20)
            field_->insert(QString(QChar(static_cast<char16_t>(static_cast<unsigned char>(c)))));
    }

private:
    static bool IsLine(int line) { return line == 0 || line == -1; }
    int Clamp(int position) const {
        const int length = TextLength();
        return position < 0 || position > length ? length : position;
    }

    QPointer<QLineEdit> field_;
};

} // namespace

std::unique_ptr<EditStore> MakeLineStore(QLineEdit* field) {
    return std::make_unique<LineStore>(field);
}
