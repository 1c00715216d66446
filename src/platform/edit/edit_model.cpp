#include "platform/edit/edit_model.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

constexpr std::size_t kMaxCapacity = INT_MAX; // positions are ints

bool PointsInto(std::string_view text, const std::string& storage) {
    const char* begin = storage.data();
    return !text.empty() && text.data() >= begin && text.data() < begin + storage.size();
}

// Keeps the nesting count right however the handler leaves.
class DepthGuard {
public:
    explicit DepthGuard(int& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth_;
};

} // namespace

EditModel::EditModel(std::size_t capacity) : capacity_(std::min(capacity, kMaxCapacity)) {}

void EditModel::SetCapacity(std::size_t capacity) {
    // Text already past a smaller capacity stays; it only stops growing.
    capacity_ = std::min(capacity, kMaxCapacity);
}

void EditModel::SetText(std::string_view text) {
    text = text.substr(0, std::min(text.size(), capacity_));
    if (PointsInto(text, text_))
        text_ = std::string(text);
    else
        text_.assign(text);
    lineStarts_.assign(1, 0);
    ReindexLines(0, 0, GetTextLen());
    selStart_ = selEnd_ = 0;
    modified_ = false;
    ReplaceAllInView();
    delta_.caretMoved = true;
}

void EditModel::Clear() {
    SetText({});
}

int EditModel::ClampPosition(int position) const {
    return position < 0 || position > GetTextLen() ? GetTextLen() : position;
}

void EditModel::SetSelection(int start, int end) {
    if (start == -1) {
        selStart_ = selEnd_;
    } else {
        selStart_ = ClampPosition(start);
        selEnd_ = ClampPosition(end);
    }
    delta_.caretMoved = true;
}

void EditModel::GetSelection(int& start, int& end) const {
    start = std::min(selStart_, selEnd_);
    end = std::max(selStart_, selEnd_);
}

bool EditModel::Fits(std::size_t length, int replaced) const {
    return text_.size() - static_cast<std::size_t>(replaced) + length <= capacity_;
}

bool EditModel::Insert(std::string_view text) {
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    if (!Fits(text.size(), end - start))
        return InsertAfterErrSpace(text);
    if (!text.empty() || start != end)
        Replace(start, end, text);
    return true;
}

// The owner's handler makes room and usually inserts the text again itself,
// nested inside this call; each nesting may trim further, but never without end.
bool EditModel::InsertAfterErrSpace(std::string_view text) {
    if (!onErrSpace || text.size() > capacity_ || errSpaceDepth_ >= kMaxErrSpaceDepth)
        return false;
    const std::string pending(text); // the handler may rewrite the buffer text lives in
    const unsigned insertionsBefore = insertions_;
    {
        const auto handler = onErrSpace; // survives the handler replacing itself
        DepthGuard depth(errSpaceDepth_);
        handler(pending);
    }
    if (insertions_ != insertionsBefore)
        return true;
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    if (!Fits(pending.size(), end - start))
        return false;
    Replace(start, end, pending);
    return true;
}

bool EditModel::DeleteSubText(int start, int end) {
    SetSelection(start, end);
    return DeleteSelection();
}

bool EditModel::DeleteSelection() {
    int start = 0;
    int end = 0;
    GetSelection(start, end);
    if (start == end)
        return false;
    Replace(start, end, {});
    return true;
}

// Every change of the text goes through here, so that the line index, the
// view's delta, the caret and the modified mark always agree with the text.
void EditModel::Replace(int start, int end, std::string_view text) {
    RecordDelta(start, end, text);
    const auto at = static_cast<std::size_t>(start);
    const auto count = static_cast<std::size_t>(end - start);
    if (PointsInto(text, text_))
        text_.replace(at, count, std::string(text));
    else
        text_.replace(at, count, text);
    const int length = static_cast<int>(text.size());
    ReindexLines(start, end, length);
    selStart_ = selEnd_ = start + length;
    modified_ = true;
    delta_.caretMoved = true;
    if (length > 0)
        ++insertions_;
}
