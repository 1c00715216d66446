#pragma once
// Copies into fixed-size text fields never pass the end of the field.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

// At most max bytes of a NUL-terminated text, never read past them; empty for null.
inline std::string_view BoundedText(const char* text, std::size_t max) {
    return text ? std::string_view(text, strnlen(text, max)) : std::string_view();
}

// Copies as much of text as fits into the size bytes at dst and always ends
// it with a NUL; returns the number of bytes copied (0 when there is no room).
inline int BoundedCopy(char* dst, int size, std::string_view text) {
    if (!dst || size <= 0)
        return 0;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
    std::memcpy(dst, text.data(), n);
    dst[n] = '\0';
    return static_cast<int>(n);
}

// Copies at most N-1 bytes of src into dst and always ends it with a NUL.
template <std::size_t N> void BoundedCopy(char (&dst)[N], const char* src) {
    BoundedCopy(dst, static_cast<int>(N), BoundedText(src, N - 1));
}

// Appends as much of src as fits, keeping the NUL.
template <std::size_t N> void BoundedAppend(char (&dst)[N], const char* src) {
    const std::size_t used = strnlen(dst, N - 1);
    BoundedCopy(dst + used, static_cast<int>(N - used), BoundedText(src, N - 1 - used));
}
