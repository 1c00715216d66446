#pragma once
// Reading and writing single entries of one profile section, in the
// encodings the settings use. Internal to the profile reader and writer.
#include "platform/wintypes.h"
#include <cstddef>
#include <cstdint>

// The section most blocks share.
inline constexpr char CorvelSection[] = "Corvel31";

// Reads keys of one section. A null file is a profile without keys: every
// read gives its default and no file is touched.
class ProfileReader {
public:
    explicit ProfileReader(LPCSTR file, LPCSTR section = CorvelSection)
        : file_(file), section_(section) {}

    // An integer, held to the 16-bit range.
    std::int16_t Int(LPCSTR key, int def) const;
    // An integer that is either held exactly or not at all: one outside the
    // 16-bit range gives def.
    std::int16_t Exact(LPCSTR key, int def) const;
    // An integer of which the low 8 bits are kept; default 0.
    BYTE Byte(LPCSTR key) const;
    // A text of at most Limit characters (longer values are cut).
    template <std::size_t Limit, std::size_t N>
    void Text(LPCSTR key, LPCSTR def, char (&field)[N]) const {
        static_assert(Limit < N, "the text and its NUL must fit the field");
        ReadText(key, def, field, Limit);
    }

private:
    void ReadText(LPCSTR key, LPCSTR def, char* field, std::size_t limit) const;

    LPCSTR file_;
    LPCSTR section_;
};

// Writes keys of one section into the profile's cached copy; the results are
// not examined (a file that cannot be saved keeps its old content).
class ProfileWriter {
public:
    explicit ProfileWriter(LPCSTR file, LPCSTR section = CorvelSection)
        : file_(file), section_(section) {}

    // The signed decimal text of the value ("560", "-1").
    void Decimal(LPCSTR key, int value) const;
    // One character: '0' plus the low 8 bits of the value, modulo 256.
    void OneChar(LPCSTR key, std::int16_t value) const;
    // The field's text as it is (never read past the field's end).
    template <std::size_t N> void Text(LPCSTR key, const char (&field)[N]) const {
        WriteText(key, field, N);
    }

private:
    void WriteText(LPCSTR key, const char* field, std::size_t size) const;

    LPCSTR file_;
    LPCSTR section_;
};
