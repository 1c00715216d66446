/*
 * Converts between QString and byte strings as Latin-1, one byte per character, passing explicit
 * lengths so that embedded NUL bytes survive.
 */
#include "platform/text/byte_text.h"

std::string ToBytes(const QString& text) {
    const QByteArray latin1 = text.toLatin1();
    return std::string(latin1.constData(), static_cast<std::size_t>(latin1.size()));
}

QString FromBytes(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
