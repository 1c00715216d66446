#pragma once
// Received text made readable: stations send UTF-8 or one of the old 8-bit
// sets, often in the same log. Bytes that form valid UTF-8 are shown as
// UTF-8; every other byte is shown as Windows-1252 (which is Latin-1 with
// printable characters in 0x80-0x9F). The bytes themselves never change.
#include <QString>
#include <cstddef>
#include <string_view>

// How many bytes the character at the start of bytes takes: the length of a
// complete, valid UTF-8 sequence there, otherwise 1 (never 0 for a non-empty text).
std::size_t ReadableCharLength(std::string_view bytes);
// Appends the character made of exactly these bytes (as ReadableCharLength cut them).
void AppendReadableChar(QString& out, std::string_view character);
QString ReadableText(std::string_view bytes);
// How many bytes at the end of bytes (0 to 3) begin a UTF-8 character that
// is not complete yet: shown as Windows-1252 for now, they may still be
// completed by the bytes that follow.
std::size_t UnfinishedUtf8(std::string_view bytes);
