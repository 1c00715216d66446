// Character classes of the program's Latin-1 text.
#include "platform/owl/win_api.h"

#include <gtest/gtest.h>

namespace {

// Each case is one byte checked against both functions: é counts as a letter, while superscript
// two and the multiplication sign count as neither, so only '0' to '9' pass as digits.
TEST(CharClass, LettersOfLatin1AndOnlyTheDigitsZeroToNine) {
    struct Case {
        char ch;
        BOOL alpha;
        BOOL alphaNumeric;
    } cases[] = {
        {'a', TRUE, TRUE},      {'Z', TRUE, TRUE},    {'0', FALSE, TRUE},
        {'9', FALSE, TRUE},     {'-', FALSE, FALSE},  {' ', FALSE, FALSE},
        {'/', FALSE, FALSE},    {'\0', FALSE, FALSE}, {'\xe9', TRUE, TRUE}, // é
        {'\xb2', FALSE, FALSE},                                             // superscript two
        {'\xd7', FALSE, FALSE},                                             // multiplication sign
    };
    for (const Case& c : cases) {
        // The byte is printed as an unsigned number so that a failing high byte shows as 0 to 255,
        // not as a negative char.
        EXPECT_EQ(IsCharAlpha(c.ch), c.alpha) << int(static_cast<unsigned char>(c.ch));
        EXPECT_EQ(IsCharAlphaNumeric(c.ch), c.alphaNumeric)
            << int(static_cast<unsigned char>(c.ch));
    }
}

} // namespace
