#pragma once
// The transmit queue of a port: a ring of fixed capacity.
#include <cstddef>
#include <span>
#include <vector>

class TxQueue {
public:
    explicit TxQueue(size_t capacity) : buf_(capacity) {}

    // Appends as much of data as fits; returns how much that was.
    size_t push(const char* data, size_t n);
    // The oldest bytes, as many as lie in one piece.
    std::span<const char> front() const;
    void pop(size_t n);
    void clear() { head_ = size_ = 0; }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    std::vector<char> buf_;
    size_t head_ = 0;
    size_t size_ = 0;
};
