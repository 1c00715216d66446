#include "platform/owl/win_api.h"

#include <QChar>

BOOL IsCharAlpha(char ch) {
    return QChar::fromLatin1(ch).isLetter() ? TRUE : FALSE;
}

// Only 0 to 9 count as digits: a superscript two is no number to a caller
// that reads digits.
BOOL IsCharAlphaNumeric(char ch) {
    const QChar c = QChar::fromLatin1(ch);
    return c.isLetter() || (ch >= '0' && ch <= '9') ? TRUE : FALSE;
}
