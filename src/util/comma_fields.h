#pragma once
// Comma-separated fields cut in place ("COM1,corvel31.ini,T", "9600,n,8,1,x").
#include <cstring>

// Ends field at its first comma (the comma becomes a NUL) and returns the
// text after it; null when field is null or holds no comma, so that a
// missing field stays missing down the line.
inline char* CutAtComma(char* field) {
    char* comma = field ? std::strchr(field, ',') : nullptr;
    if (!comma)
        return nullptr;
    *comma = '\0';
    return comma + 1;
}
