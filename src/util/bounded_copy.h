#pragma once
// Copies into fixed-size text fields never pass the end of the field.
#include <cstddef>
#include <cstring>

// Copies at most N-1 bytes of src into dst and always ends it with a NUL.
template <std::size_t N> void BoundedCopy(char (&dst)[N], const char* src) {
    std::size_t n = src ? strnlen(src, N - 1) : 0;
    std::memcpy(dst, src ? src : "", n);
    dst[n] = '\0';
}

// Appends as much of src as fits, keeping the NUL.
template <std::size_t N> void BoundedAppend(char (&dst)[N], const char* src) {
    std::size_t used = strnlen(dst, N - 1);
    std::size_t n = src ? strnlen(src, N - 1 - used) : 0;
    std::memcpy(dst + used, src ? src : "", n);
    dst[used + n] = '\0';
}
