#pragma once
// Audio bytes waiting to be played, oldest first. Taking from the front is
// cheap however much a long transmission has queued.
#include <cstddef>
#include <string>

class SampleQueue {
public:
    void Append(const char* bytes, std::size_t n) { data_.append(bytes, n); }
    // Fills out with the next n bytes (n even: whole 16-bit samples), padded
    // with silence when fewer are queued. A half sample still on its way stays
    // queued, so the padding never splits a sample.
    void Take(std::size_t n, std::string& out);
    std::size_t Size() const { return data_.size() - head_; }

private:
    std::string data_;
    std::size_t head_ = 0;
};
