#pragma once
// Text between the program's bytes and Qt: the program's text is bytes,
// shown as Latin-1, every byte one character.
#include <QString>
#include <string>
#include <string_view>

// Latin-1 bytes; a character Latin-1 lacks becomes '?'.
std::string ToBytes(const QString& text);
QString FromBytes(std::string_view bytes);
