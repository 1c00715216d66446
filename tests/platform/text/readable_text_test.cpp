// Received bytes made readable: UTF-8 where valid, Windows-1252 otherwise.
#include "platform/text/readable_text.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ReadableText, Table) {
    const struct {
        std::string bytes;
        const char* shown; // UTF-8
    } cases[] = {
        {"plain ASCII\t", "plain ASCII\t"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         "Grüße"},
        {"Gr\xFC\xDF"
         "e",
         "Grüße"},
        {"\x80 \x85 \x99 \x9F", "€ … ™ Ÿ"},
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"}, // kept as C1 controls
        {"\xE2\x82\xAC \xF0\x9F\x93\xBB", "€ 📻"},
        {"caf\xC3\xA9 and caf\xE9", "café and café"}, // both sets in one text
        {"\xC3", "Ã"},                                // cut short
        {"\xE2\x82", "â‚"},                           // cut short
        {"\xC0\xAF \xE0\x80\xAF", "À¯ à€¯"},          // overlong forms are no UTF-8
        {"\xED\xA0\x80", "í\xC2\xA0€"},               // nor surrogates
        {"\xF4\x90\x80\x80", "ô\xC2\x90€€"},          // nor beyond U+10FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadableText(c.bytes).toStdString(), c.shown) << c.bytes;
}

TEST(ReadableText, UnfinishedUtf8AtTheEnd) {
    const struct {
        std::string bytes;
        std::size_t unfinished;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"a\xC3", 1},
        {"a\xE2\x82", 2},
        {"\xF0\x9F\x93", 3},
        {"\xC3\xBC", 0},
        {"\xE2\x41", 0},
        {"\xFC", 0},
        {"\xE0\x80", 0},
        {"a\x82", 0},
        {"\xF0\x9F\x93\xBB", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnfinishedUtf8(c.bytes), c.unfinished) << c.bytes;
}

} // namespace
