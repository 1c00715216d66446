#pragma once
// Every field of the settings record, by name, so that a test can compare the
// whole record with a table, fill it, or check every text's bounds.
#include <cstddef>
#include <string>
#include <vector>

struct RecordField {
    enum class Kind { Int, Byte, Char, Text };
    // How the profile keeps the field.
    enum class Stored { No, ReadOnly, OneChar, Decimal, Text };

    std::string name; // "callsigns.MyCall"
    Kind kind;
    Stored stored;
    void* data;
    std::size_t size;  // bytes of the field (texts: the array)
    std::size_t limit; // texts: most characters a profile read stores

    bool written() const { return stored != Stored::No && stored != Stored::ReadOnly; }
    // The value as text: numbers in decimal, a char as itself ("" for NUL).
    std::string Render() const;
    void SetInt(int value) const;
    void SetText(const std::string& text) const;
};

// In the record's order; the connect strings are "connectstrings.Strings[i]".
const std::vector<RecordField>& RecordFields();
const RecordField& Field(const std::string& name);
