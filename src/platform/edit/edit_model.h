#pragma once
// The text of an edit control (the receive log, the command field) with the
// positions and lines the program's calls expect: bytes, one position each,
// a line ending at CR LF, a lone CR or a lone LF. Pure C++; a view shows it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What changed since the view last caught up. Appends at the end and cuts at
// the front are told as such so that a view never re-lays out the whole log;
// anything else asks for the whole text to be shown again.
struct EditDelta {
    bool replaceAll = false; // show Text() anew; cutFront/appended are empty
    std::string cutFront;    // bytes removed from the front, oldest first
    std::string appended;    // bytes added at the end
    bool caretMoved = false; // the program moved the caret (scroll it into view);
                             // every insertion and deletion moves it too
    bool Empty() const {
        return !replaceAll && cutFront.empty() && appended.empty() && !caretMoved;
    }
};

class EditModel {
public:
    explicit EditModel(std::size_t capacity = 30000);

    // Text and capacity.
    const std::string& Text() const { return text_; }
    int GetTextLen() const { return static_cast<int>(text_.size()); }
    std::size_t Capacity() const { return capacity_; }
    void SetCapacity(std::size_t capacity);
    // Replaces everything, cut to the capacity; the caret goes to the start and
    // the modified mark is cleared, as setting a window's text does.
    void SetText(std::string_view text);
    void Clear(); // SetText("")

    // Selection and caret. Start and end are positions; any position past the
    // end of the text (including negative ones other than -1) means the end,
    // and so does an end of -1. A start of -1 removes the selection and leaves
    // the caret where it is. The caret is at end, which may lie before start.
    void SetSelection(int start, int end);
    void GetSelection(int& start, int& end) const; // start <= end
    int Caret() const { return selEnd_; }

    // Replaces the selection with text; the caret ends after it. When the
    // result would pass the capacity, the out-of-space handler runs with the
    // pending text. If the handler inserts text itself (nested, as the log does
    // after trimming), that stands for the pending text and nothing more goes
    // in; otherwise the text goes in if it fits now. Returns false when the
    // text did not go in: no handler, still no room, a text longer than the
    // whole capacity (no handler is asked then: no room could ever be made),
    // or handlers nested too deep.
    bool Insert(std::string_view text);
    // Selects start..end and deletes it when it is not empty; (-2, -2) puts
    // the caret at the end. Returns true when something was deleted.
    bool DeleteSubText(int start, int end);
    bool DeleteSelection();

    // Lines, numbered from 0. A line number of -1 means the caret's line.
    int GetNumLines() const;
    int GetLineIndex(int line) const;       // position of the line's first byte, -1 if none
    int GetLineLength(int line) const;      // without its line end, -1 if no such line
    int GetLineFromPos(int position) const; // -1 means the caret; past the end, the last line
    // size is the size of buf: copies at most size-1 bytes of the line, then a
    // NUL (so 5 for the first four bytes). False, with buf empty, if no such line.
    bool GetLine(char* buf, int size, int line) const;

    // Modified mark: set by every insertion and deletion, cleared by SetText.
    bool IsModified() const { return modified_; }
    void ClearModify() { modified_ = false; }

    // Out-of-space notification (EN_ERRSPACE), with the text that did not fit.
    std::function<void(std::string_view pending)> onErrSpace;

    // For the view: changes since the last call, then forgotten.
    EditDelta TakeDelta();

private:
    static constexpr int kMaxErrSpaceDepth = 32;

    int ClampPosition(int position) const;
    int ResolveLine(int line) const;
    bool Fits(std::size_t length, int replaced) const;
    bool InsertAfterErrSpace(std::string_view text);
    void Replace(int start, int end, std::string_view text);
    void ReindexLines(int start, int oldEnd, int newLength);
    void RecordDelta(int start, int end, std::string_view text);
    void ReplaceAllInView();

    std::string text_;
    std::vector<int> lineStarts_{0}; // position of every line's first byte
    unsigned insertions_ = 0;        // tells the out-of-space path the handler inserted
    std::size_t capacity_;
    int selStart_ = 0;
    int selEnd_ = 0;
    bool modified_ = false;
    int errSpaceDepth_ = 0;
    EditDelta delta_;
};
