/*
 * Converts single profile keys to settings values and back through the private profile service:
 * the reader fits integers to 16 or 8 bits and bounds text to its field, and the writer turns each
 * value into text.
 */
#include "settings/profile_entries.h"
#include "platform/profile/profile.h"
#include "util/bounded_copy.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

std::int16_t ProfileReader::Int(LPCSTR key, int def) const {
    if (!file_)
        return static_cast<std::int16_t>(def);
    int value = GetPrivateProfileInt(section_, key, def, file_);
    // Out-of-range values are pinned to the nearer limit: 70000 reads as 32767, -40000 as -32768.
    return static_cast<std::int16_t>(std::clamp<int>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::int16_t ProfileReader::Exact(LPCSTR key, int def) const {
    const int value = file_ ? GetPrivateProfileInt(section_, key, def, file_) : def;
    // Unlike Int, an out-of-range value is dropped whole: 70000 gives def.
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return static_cast<std::int16_t>(def);
    return static_cast<std::int16_t>(value);
}

BYTE ProfileReader::Byte(LPCSTR key) const {
    int value = file_ ? GetPrivateProfileInt(section_, key, 0, file_) : 0;
    // Only the low byte survives: 300 gives 44, -1 gives 255.
    return static_cast<BYTE>(value & 0xFF);
}

void ProfileReader::ReadText(LPCSTR key, LPCSTR def, char* field, std::size_t limit) const {
    if (!file_) {
        BoundedCopy(field, static_cast<int>(limit + 1), BoundedText(def, limit));
        return;
    }
    // A buffer of limit+1 bytes leaves room for the NUL, so at most limit characters are stored.
    GetPrivateProfileString(section_, key, def, field, static_cast<int>(limit + 1), file_);
}

void ProfileWriter::Decimal(LPCSTR key, int value) const {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    WritePrivateProfileString(section_, key, text, file_);
}

void ProfileWriter::OneChar(LPCSTR key, std::int16_t value) const {
    const char text[2] = {static_cast<char>(('0' + (value & 0xFF)) & 0xFF), '\0'};
    WritePrivateProfileString(section_, key, text, file_);
}

void ProfileWriter::WriteText(LPCSTR key, const char* field, std::size_t size) const {
    const std::string text(field, strnlen(field, size));
    WritePrivateProfileString(section_, key, text.c_str(), file_);
}
