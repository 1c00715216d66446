// An editor the user types in: the Qt document is the text, and the
// program's positions are mapped onto it (a line break counts two, CR LF).
#include "platform/owl/edit_store.h"
#include "platform/owl/edit_text.h"
#include "platform/owl/widget_text.h"
#include "util/bounded_copy.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>

namespace {

class DocumentStore final : public EditStore {
public:
    // Positions are mapped because Qt counts a block break as one character, while the program
    // counts two. editor_ is a QPointer, so it becomes null once the widget is destroyed, and each
    // public method checks it before touching the document.
    explicit DocumentStore(QPlainTextEdit* editor) : editor_(editor) {
        editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    }

    std::string Text() const override {
        return editor_ ? BytesOfDisplay(Doc()->toRawText()) : std::string();
    }
    int TextLength() const override {
        // characterCount includes one final separator, so 1 is subtracted, and each of the
        // blockCount-1 breaks is counted once more. For example, "ab\ncd" has a characterCount of
        // 6, which gives 5, plus 1 for the break, making 6, the same as the length of "ab\r\ncd".
        return editor_ ? Doc()->characterCount() - 1 + Doc()->blockCount() - 1 : 0;
    }
    void SetText(std::string_view text) override {
        if (editor_)
            editor_->setPlainText(DisplayText(text));
    }
    bool Insert(std::string_view text) override {
        if (!editor_)
            return false;
        QTextCursor cursor = editor_->textCursor();
        cursor.insertText(DisplayText(text));
        Show(cursor);
        return true;
    }
    bool DeleteSubText(int start, int end) override {
        if (!editor_)
            return false;
        // The selection is made through SetSelection so that positions are mapped. (-2, -2) maps
        // both ends to the end, which leaves an empty selection and returns false.
        SetSelection(start, end);
        QTextCursor cursor = editor_->textCursor();
        const bool deleting = cursor.hasSelection();
        cursor.removeSelectedText();
        Show(cursor);
        return deleting;
    }
    void SetSelection(int start, int end) override {
        if (!editor_)
            return;
        QTextCursor cursor = editor_->textCursor();
        // A start of -1 keeps the caret where it is and ignores end.
        if (start == -1) {
            cursor.clearSelection();
        } else {
            cursor.setPosition(QtPosition(start));
            cursor.setPosition(QtPosition(end), QTextCursor::KeepAnchor);
        }
        Show(cursor);
    }
    void GetSelection(int& start, int& end) const override {
        start = end = 0;
        if (!editor_)
            return;
        const QTextCursor cursor = editor_->textCursor();
        start = Position(cursor.selectionStart());
        end = Position(cursor.selectionEnd());
    }
    int GetNumLines() const override { return editor_ ? Doc()->blockCount() : 0; }
    int GetLineIndex(int line) const override {
        const QTextBlock block = Line(line);
        return block.isValid() ? LineStart(block) : -1;
    }
    int GetLineLength(int line) const override {
        const QTextBlock block = Line(line);
        // block.length() counts the block's separator, so 1 is subtracted to give the line's
        // characters only.
        return block.isValid() ? block.length() - 1 : -1;
    }
    int GetLineFromPos(int position) const override {
        if (!editor_)
            return 0;
        if (position == -1)
            return editor_->textCursor().block().blockNumber();
        return BlockAt(position).blockNumber();
    }
    bool GetLine(char* buffer, int size, int line) const override {
        const QTextBlock block = Line(line);
        BoundedCopy(buffer, size, block.isValid() ? ToBytes(block.text()) : std::string());
        return block.isValid();
    }
    bool IsModified() const override { return editor_ && Doc()->isModified(); }
    void ClearModify() override {
        if (editor_)
            Doc()->setModified(false);
    }
    std::size_t Capacity() const override { return 0; } // no limit of its own
    void SetCapacity(std::size_t) override {}

    void TypeChar(char c) override {
        if (!editor_)
            return;
        QTextCursor cursor = editor_->textCursor();
        if (c == '\b') {
            // With no selection, the previous character is selected first; at the start of a line
            // this takes the break, removing both CR and LF in the program's terms.
            if (!cursor.hasSelection())
                cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else if (c == '\r') {
            // A CR becomes a block break; a lone LF (below 0x20 and not a tab) is dropped.
            cursor.insertText(QStringLiteral("\n"));
        } else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20) {
            // Each byte becomes the code point of the same value.
            cursor.insertText(QString(QChar(static_cast<char16_t>(static_cast<unsigned char>(c)))));
        }
        Show(cursor);
    }

private:
    QTextDocument* Doc() const { return editor_->document(); }

    // The program's position of a line's first character: every earlier
    // line break counts two.
    static int LineStart(const QTextBlock& block) { return block.position() + block.blockNumber(); }

    QTextBlock Line(int line) const {
        if (!editor_)
            return {};
        if (line == -1)
            return editor_->textCursor().block();
        return line < 0 ? QTextBlock() : Doc()->findBlockByNumber(line);
    }

    // The line holding a program position; past the end, the last line.
    QTextBlock BlockAt(int position) const {
        QTextBlock block = Doc()->begin();
        while (block.next().isValid() && position > LineStart(block) + block.length())
            block = block.next();
        return block;
    }

    // Past the end (and negative positions) mean the end; a position inside
    // a line break means the end of its line.
    int QtPosition(int position) const {
        // Negative positions and positions at or past the program length all map to the end of the
        // document.
        if (position < 0 || position >= TextLength())
            return Doc()->characterCount() - 1;
        const QTextBlock block = BlockAt(position);
        // The offset is clamped to the line's length, so in "ab\r\ncd" both position 2 (CR) and
        // position 3 (LF) map to Qt position 2.
        return block.position() + std::min(position - LineStart(block), block.length() - 1);
    }

    int Position(int qtPosition) const {
        // This is the reverse of QtPosition: in "ab\ncd", Qt position 4 ('d') is in block 1, so 4
        // + 1 gives program position 5.
        const QTextBlock block = Doc()->findBlock(qtPosition);
        return LineStart(block) + (qtPosition - block.position());
    }

    void Show(const QTextCursor& cursor) {
        // Writing the cursor back is what moves the visible caret and selection;
        // ensureCursorVisible then scrolls to it.
        editor_->setTextCursor(cursor);
        editor_->ensureCursorVisible();
    }

    QPointer<QPlainTextEdit> editor_;
};

} // namespace

std::unique_ptr<EditStore> MakeDocumentStore(QPlainTextEdit* editor) {
    return std::make_unique<DocumentStore>(editor);
}
