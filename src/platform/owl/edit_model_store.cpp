// The log's store: the model takes every change at once; the view catches up
// at most 20 times a second, appending what is new and cutting what was
// trimmed at the front, so a long log is never laid out anew per chunk. The
// view shows the bytes readable (UTF-8 where valid, else Windows-1252).
#include "platform/edit/edit_model.h"
#include "platform/owl/edit_store.h"
#include "platform/owl/edit_text.h"
#include "platform/text/readable_text.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace {

constexpr int kCatchUpMs = 50;

class ModelStore final : public EditStore {
public:
    ModelStore(std::size_t capacity, std::function<void()> outOfSpace)
        : model_(capacity), outOfSpace_(std::move(outOfSpace)) {
        model_.onErrSpace = [this](std::string_view) {
            if (outOfSpace_)
                outOfSpace_();
        };
        timer_.setSingleShot(true);
        timer_.setInterval(kCatchUpMs);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { CatchUp(); });
    }

    void Attach(QPlainTextEdit* view) {
        view_ = view;
        view->document()->setUndoRedoEnabled(false);
        view->setReadOnly(true);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        model_.TakeDelta();
        ShowAll();
    }

    std::string Text() const override { return model_.Text(); }
    int TextLength() const override { return model_.GetTextLen(); }
    void SetText(std::string_view text) override {
        model_.SetText(text);
        caretPlaced_ = true;
        Changed();
    }
    bool Insert(std::string_view text) override {
        const bool in = model_.Insert(text);
        Changed();
        return in;
    }
    bool DeleteSubText(int start, int end) override {
        const bool deleted = model_.DeleteSubText(start, end);
        caretPlaced_ = caretPlaced_ || !deleted;
        Changed();
        return deleted;
    }
    void SetSelection(int start, int end) override {
        model_.SetSelection(start, end);
        caretPlaced_ = true;
        Changed();
    }
    void GetSelection(int& start, int& end) const override { model_.GetSelection(start, end); }
    int GetNumLines() const override { return model_.GetNumLines(); }
    int GetLineIndex(int line) const override { return model_.GetLineIndex(line); }
    int GetLineLength(int line) const override { return model_.GetLineLength(line); }
    int GetLineFromPos(int position) const override { return model_.GetLineFromPos(position); }
    bool GetLine(char* buffer, int size, int line) const override {
        return model_.GetLine(buffer, size, line);
    }
    bool IsModified() const override { return model_.IsModified(); }
    void ClearModify() override { model_.ClearModify(); }
    std::size_t Capacity() const override { return model_.Capacity(); }
    void SetCapacity(std::size_t capacity) override { model_.SetCapacity(capacity); }

    void TypeChar(char c) override {
        if (c == '\b')
            Backspace();
        else if (c == '\r')
            Insert("\r\n");
        else if (c == '\t' || static_cast<unsigned char>(c) >= 0x20)
            Insert(std::string_view(&c, 1));
    }

    void CatchUp() override {
        timer_.stop();
        if (!view_)
            return;
        const EditDelta delta = model_.TakeDelta();
        QScrollBar* bar = view_->verticalScrollBar();
        const bool following = bar->value() >= bar->maximum();
        if (delta.replaceAll || !ShowPieces(delta))
            ShowAll();
        if (caretPlaced_)
            ShowCaret();
        else if (following)
            bar->setValue(bar->maximum());
        caretPlaced_ = false;
    }

private:
    void Changed() {
        if (view_ && !timer_.isActive())
            timer_.start();
    }

    void Backspace() {
        int start = 0;
        int end = 0;
        model_.GetSelection(start, end);
        if (start != end) {
            model_.DeleteSelection();
        } else if (start > 0) {
            const std::string& text = model_.Text();
            const bool pair = start >= 2 && text.compare(start - 2, 2, "\r\n") == 0;
            model_.DeleteSubText(start - (pair ? 2 : 1), start);
        }
        Changed();
    }

    void ShowAll() {
        shown_ = model_.Text();
        view_->setPlainText(DisplayText(shown_, Shown::Readable));
    }

    // Applies a cut at the front and an append at the end; false when the
    // delta does not lead from what is shown to the model's text.
    bool ShowPieces(const EditDelta& delta) {
        const std::string& now = model_.Text();
        const std::size_t cut = delta.cutFront.size();
        if (cut > shown_.size() || shown_.compare(0, cut, delta.cutFront) != 0)
            return false;
        const std::size_t kept = shown_.size() - cut;
        if (now.size() != kept + delta.appended.size() ||
            now.compare(0, kept, shown_, cut, kept) != 0 ||
            now.compare(kept, std::string::npos, delta.appended) != 0)
            return false;
        QTextCursor cursor(view_->document());
        if (cut > 0)
            CutFront(cursor, cut);
        std::string_view added = delta.appended;
        // An LF completing a shown CR adds no line break of its own.
        if (kept > 0 && shown_.back() == '\r' && !added.empty() && added.front() == '\n')
            added.remove_prefix(1);
        if (!added.empty())
            Append(cursor, std::string_view(shown_).substr(cut), added);
        shown_ = now;
        return true;
    }

    void CutFront(QTextCursor& cursor, std::size_t cut) {
        const DisplayCut shown = CutDisplay(shown_, cut);
        cursor.setPosition(shown.removed, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        if (!shown.remains.empty())
            cursor.insertText(DisplayText(shown.remains, Shown::Readable));
    }

    // A character whose first bytes came with the last catch-up was shown
    // byte by byte; it is shown again together with the bytes that follow.
    void Append(QTextCursor& cursor, std::string_view kept, std::string_view added) {
        const std::size_t unfinished = UnfinishedUtf8(kept);
        cursor.movePosition(QTextCursor::End);
        if (unfinished > 0) {
            // Shown byte by byte: one character each.
            cursor.setPosition(cursor.position() - static_cast<int>(unfinished),
                               QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        const std::string text = std::string(kept.substr(kept.size() - unfinished)) += added;
        cursor.insertText(DisplayText(text, Shown::Readable));
    }

    void ShowCaret() {
        QTextCursor cursor(view_->document());
        const int last = view_->document()->characterCount() - 1;
        cursor.setPosition(
            std::min(DisplayPosition(shown_, static_cast<std::size_t>(model_.Caret())), last));
        view_->setTextCursor(cursor);
        view_->ensureCursorVisible();
        // The caret at the end: the newest text is in view, to the last line.
        if (model_.Caret() == model_.GetTextLen())
            view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
    }

    EditModel model_;
    std::function<void()> outOfSpace_;
    QPointer<QPlainTextEdit> view_;
    QTimer timer_;
    std::string shown_; // the bytes the view shows
    bool caretPlaced_ = false;
};

} // namespace

std::unique_ptr<EditStore> MakeModelStore(std::size_t capacity, std::function<void()> outOfSpace) {
    return std::make_unique<ModelStore>(capacity, std::move(outOfSpace));
}

void AttachModelView(EditStore& store, QPlainTextEdit* view) {
    if (auto* model = dynamic_cast<ModelStore*>(&store))
        model->Attach(view);
}
