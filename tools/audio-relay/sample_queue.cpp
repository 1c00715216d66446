#include "sample_queue.h"

#include <algorithm>

void SampleQueue::Take(std::size_t n, std::string& out) {
    const std::size_t taken = std::min(n, Size() & ~std::size_t{1});
    out.assign(data_, head_, taken);
    out.resize(n, '\0');
    head_ += taken;
    // Drop what was played once it is the larger part, so the copy stays rare.
    if (head_ > data_.size() / 2) {
        data_.erase(0, head_);
        head_ = 0;
    }
}
