#pragma once
// The text of an edit control (the receive log, the command field) with the
// positions and lines the program's calls expect: bytes, one position each,
// a line ending at CR LF, a lone CR or a lone LF. Pure C++; a view shows it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// What changed since the view last caught up. Appends at the end and cuts at
// the front are told as such so that a view never re-lays out the whole log;
// anything else asks for the whole text to be shown again.
struct EditDelta {
    bool replaceAll = false; // show Text() anew; cutFront/appended are empty
    std::string cutFront;    // bytes removed from the front, oldest first
    std::string appended;    // bytes added at the end
    bool caretMoved = false; // the program moved the caret (scroll it into view)
    bool Empty() const { return !replaceAll && cutFront.empty() && appended.empty() && !caretMoved; }
};

class EditModel {
public:
    explicit EditModel(std::size_t capacity = 30000);

    // Text and capacity.
    const std::string& Text() const { return text_; }
    int GetTextLen() const { return static_cast<int>(text_.size()); }
    std::size_t Capacity() const { return capacity_; }
    void SetCapacity(std::size_t capacity);
    void SetText(std::string_view text); // replaces everything, cut to the capacity
    void Clear();

    // Selection and caret. Start and end are positions; any position past the
    // end of the text (including negative ones other than -1) means the end.
    // A start of -1 removes the selection and leaves the caret where it is.
    void SetSelection(int start, int end);
    void GetSelection(int& start, int& end) const;
    int Caret() const { return selEnd_; }

    // Replaces the selection with text. When the result would pass the
    // capacity, the out-of-space handler runs first with the pending text
    // (it may make room, even insert); returns false if the text did not go in.
    bool Insert(std::string_view text);
    // Selects start..end and deletes it when it is not empty; (-2, -2) puts
    // the caret at the end. Returns true when something was deleted.
    bool DeleteSubText(int start, int end);
    bool DeleteSelection();

    // Lines, numbered from 0. A line number of -1 means the caret's line.
    int GetNumLines() const;
    int GetLineIndex(int line) const;       // position of the line's first byte, -1 if none
    int GetLineLength(int line) const;      // without its line end
    int GetLineFromPos(int position) const; // -1 means the caret
    // Copies at most size-1 bytes of the line, NUL-terminated; false if no such line.
    bool GetLine(char* buf, int size, int line) const;

    // Modified mark: set by every change through Insert/Delete/SetText.
    bool IsModified() const { return modified_; }
    void ClearModify() { modified_ = false; }

    // Out-of-space notification (EN_ERRSPACE), with the text that did not fit.
    std::function<void(std::string_view pending)> onErrSpace;

    // For the view: changes since the last call, then forgotten.
    EditDelta TakeDelta();

private:
    std::string text_;
    std::size_t capacity_;
    int selStart_ = 0;
    int selEnd_ = 0;
    bool modified_ = false;
    int errSpaceDepth_ = 0;
    EditDelta delta_;
};
