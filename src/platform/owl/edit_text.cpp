#include "platform/owl/edit_text.h"
#include "platform/owl/widget_text.h"

#include <algorithm>

QString DisplayText(std::string_view bytes) {
    QString shown;
    shown.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            shown.append(QChar('\n'));
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            shown.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(c))));
        }
    }
    return shown;
}

int DisplayLength(std::string_view bytes) {
    int length = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        ++length;
    }
    return length;
}

int DisplayCutLength(std::string_view text, std::size_t count) {
    count = std::min(count, text.size());
    const bool splitsPair =
        count > 0 && count < text.size() && text[count - 1] == '\r' && text[count] == '\n';
    return DisplayLength(text.substr(0, splitsPair ? count - 1 : count));
}

int DisplayPosition(std::string_view text, std::size_t pos) {
    return DisplayLength(text.substr(0, std::min(pos, text.size())));
}

std::string BytesOfDisplay(const QString& text) {
    QString withPairs = text;
    withPairs.replace(QChar::ParagraphSeparator, QChar('\n'));
    withPairs.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return ToBytes(withPairs);
}
