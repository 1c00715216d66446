/*
 * A fixed ring buffer in which push copies in up to two pieces across the wrap. With capacity 8,
 * head 6 and one byte held, pushing 3 bytes writes index 7, then 0 and 1.
 */
#include "platform/comm/tx_queue.h"

#include <algorithm>
#include <cstring>

size_t TxQueue::push(const char* data, size_t n) {
    size_t cap = buf_.size();
    size_t taken = std::min(n, cap - size_);
    if (taken == 0)
        return 0;
    size_t tail = (head_ + size_) % cap;
    size_t first = std::min(taken, cap - tail);
    std::memcpy(buf_.data() + tail, data, first);
    std::memcpy(buf_.data(), data + first, taken - first);
    size_ += taken;
    return taken;
}

std::span<const char> TxQueue::front() const {
    return {buf_.data() + head_, std::min(size_, buf_.size() - head_)};
}

void TxQueue::pop(size_t n) {
    n = std::min(n, size_);
    size_ -= n;
    head_ = size_ ? (head_ + n) % buf_.size() : 0;
}
