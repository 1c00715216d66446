/*
 * Converts an edit control's bytes to the QString a Qt view shows and back, and maps byte
 * positions to shown positions. ShownLength groups bytes into shown characters, with CR LF as one;
 * DisplayText builds the string from those groups, while DisplayPosition, DisplayLength and
 * CutDisplay only count the UTF-16 units the same grouping yields. BytesOfDisplay goes the other
 * way, writing each line break as CR LF.
 */
#include "platform/owl/edit_text.h"
#include "platform/owl/widget_text.h"
#include "platform/text/readable_text.h"

#include <algorithm>

namespace {

// The bytes that are shown as one character (a line end is one, CR LF too).
std::size_t ShownLength(std::string_view bytes, std::size_t i, Shown how) {
    // A CR at the very end of bytes counts alone.
    if (bytes[i] == '\r')
        return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2 : 1;
    return how == Shown::Readable ? ReadableCharLength(bytes.substr(i)) : 1;
}

// UTF-16 units of one readable character: two above U+FFFF (four UTF-8 bytes).
int Units(std::size_t byteLength) {
    // A four-byte character such as U+1F600 takes a surrogate pair, so it counts 2.
    return byteLength == 4 ? 2 : 1;
}

} // namespace

QString DisplayText(std::string_view bytes, Shown how) {
    QString shown;
    shown.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = ShownLength(bytes, i, how);
        if (bytes[i] == '\r')
            shown.append(QChar('\n'));
        else if (how == Shown::Readable)
            AppendReadableChar(shown, bytes.substr(i, n));
        else
            shown.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]))));
        i += n;
    }
    return shown;
}

int DisplayLength(std::string_view bytes) {
    return DisplayPosition(bytes, bytes.size());
}

int DisplayPosition(std::string_view text, std::size_t pos) {
    int length = 0;
    // pos is clamped to the text size. A pos inside a character counts that whole character: for
    // "a\r\n" and pos 2, i=0 adds 1, then i=1 takes the pair and adds 1, giving 2.
    for (std::size_t i = 0; i < std::min(pos, text.size());) {
        const std::size_t n = ShownLength(text, i, Shown::Readable);
        length += text[i] == '\r' ? 1 : Units(n);
        i += n;
    }
    return length;
}

DisplayCut CutDisplay(std::string_view text, std::size_t count) {
    count = std::min(count, text.size());
    DisplayCut cut;
    for (std::size_t i = 0; i < count;) {
        const std::size_t n = ShownLength(text, i, Shown::Readable);
        // For "ab\r\ncd" and count 3, removed stays 2 and the LF keeps the break. For a four-byte
        // character cut at count 2, removed is 2 and remains holds its last two bytes.
        if (i + n > count && text[i] == '\r')
            break; // the LF that stays shows the line break
        cut.removed += text[i] == '\r' ? 1 : Units(n);
        if (i + n > count)
            cut.remains = text.substr(count, i + n - count);
        i += n;
    }
    return cut;
}

std::string BytesOfDisplay(const QString& text) {
    QString withPairs = text;
    // Paragraph separators go first so that the next step also turns their breaks into CR LF.
    withPairs.replace(QChar::ParagraphSeparator, QChar('\n'));
    withPairs.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return ToBytes(withPairs);
}
