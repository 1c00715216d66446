#include "platform/text/readable_text.h"

namespace {

// Windows-1252 for 0x80-0x9F; the five unassigned bytes keep their C1 code
// points, as Windows itself maps them.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

unsigned Byte(std::string_view bytes, std::size_t i) {
    return static_cast<unsigned char>(bytes[i]);
}

// The length a lead byte announces, 0 for a byte that cannot lead.
std::size_t SequenceLength(unsigned lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The second byte's range rules out overlong forms, surrogates and code
// points above U+10FFFF; later bytes are plain continuation bytes.
bool ValidFollower(unsigned lead, std::size_t index, unsigned byte) {
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (index == 1) {
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
        else if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    }
    return byte >= low && byte <= high;
}

// How many bytes from the start follow the UTF-8 rules (at most the length
// the lead announces).
std::size_t ValidPrefix(std::string_view bytes, std::size_t length) {
    const unsigned lead = Byte(bytes, 0);
    std::size_t i = 1;
    while (i < length && i < bytes.size() && ValidFollower(lead, i, Byte(bytes, i)))
        ++i;
    return i;
}

} // namespace

std::size_t ReadableCharLength(std::string_view bytes) {
    if (bytes.empty())
        return 0;
    const std::size_t length = SequenceLength(Byte(bytes, 0));
    if (length == 0)
        return 1;
    return ValidPrefix(bytes, length) == length ? length : 1;
}

void AppendReadableChar(QString& out, std::string_view character) {
    if (character.size() > 1) {
        out.append(QString::fromUtf8(character.data(), static_cast<qsizetype>(character.size())));
        return;
    }
    const unsigned byte = Byte(character, 0);
    out.append(QChar(byte >= 0x80 && byte <= 0x9F ? Cp1252High[byte - 0x80]
                                                  : static_cast<char16_t>(byte)));
}

QString ReadableText(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = ReadableCharLength(bytes.substr(i));
        AppendReadableChar(out, bytes.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t UnfinishedUtf8(std::string_view bytes) {
    const std::size_t from = bytes.size() > 3 ? bytes.size() - 3 : 0;
    for (std::size_t start = bytes.size(); start-- > from;) {
        const std::size_t length = SequenceLength(Byte(bytes, start));
        if (length == 0)
            continue;
        // A lead byte always starts a character: no valid sequence holds one inside.
        const std::string_view tail = bytes.substr(start);
        return tail.size() < length && ValidPrefix(tail, length) == tail.size() ? tail.size() : 0;
    }
    return 0;
}
