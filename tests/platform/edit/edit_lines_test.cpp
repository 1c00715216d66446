#include "platform/edit/edit_model.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Lines = std::vector<std::pair<int, int>>; // first position, length

Lines LinesOf(const EditModel& edit) {
    Lines lines;
    for (int i = 0; i < edit.GetNumLines(); ++i)
        lines.emplace_back(edit.GetLineIndex(i), edit.GetLineLength(i));
    return lines;
}

TEST(EditLines, TableOfLineEnds) {
    struct Case {
        std::string text;
        Lines lines;
    } cases[] = {
        {"", {{0, 0}}},
        {"abc", {{0, 3}}},
        {"ab\r\ncd", {{0, 2}, {4, 2}}},
        {"ab\rcd", {{0, 2}, {3, 2}}},
        {"ab\ncd", {{0, 2}, {3, 2}}},
        {"ab\r\n", {{0, 2}, {4, 0}}},
        {"ab\r", {{0, 2}, {3, 0}}},
        {"ab\n", {{0, 2}, {3, 0}}},
        {"\r\n\r\n", {{0, 0}, {2, 0}, {4, 0}}},
        {"a\r\r\nb", {{0, 1}, {2, 0}, {4, 1}}}, // lone CR, then CR LF
        {"a\n\rb", {{0, 1}, {2, 0}, {3, 1}}},   // LF CR is two line ends
        {"one\r\ntwo\rthree\nfour", {{0, 3}, {5, 3}, {9, 5}, {15, 4}}},
    };
    for (const Case& c : cases) {
        EditModel edit;
        edit.SetText(c.text);
        EXPECT_EQ(LinesOf(edit), c.lines) << testing::PrintToString(c.text);
        // Every position belongs to the line it lies in, a line end to its line;
        // positions past the end belong to the last line.
        for (int pos = 0; pos <= edit.GetTextLen(); ++pos) {
            int line = edit.GetNumLines() - 1;
            while (edit.GetLineIndex(line) > pos)
                --line;
            EXPECT_EQ(edit.GetLineFromPos(pos), line) << testing::PrintToString(c.text) << pos;
        }
        EXPECT_EQ(edit.GetLineFromPos(edit.GetTextLen() + 50), edit.GetNumLines() - 1);
    }
}

TEST(EditLines, NoSuchLine) {
    EditModel edit;
    edit.SetText("a\r\nb");
    EXPECT_EQ(edit.GetLineIndex(2), -1);
    EXPECT_EQ(edit.GetLineLength(2), -1);
    EXPECT_EQ(edit.GetLineIndex(-5), -1);
    char buf[8] = "junk";
    EXPECT_FALSE(edit.GetLine(buf, sizeof buf, 2));
    EXPECT_STREQ(buf, "");
}

TEST(EditLines, MinusOneMeansTheCaretsLine) {
    EditModel edit;
    edit.SetText("first\r\nsecond\rthird");
    edit.SetSelection(9, 9);
    EXPECT_EQ(edit.GetLineFromPos(-1), 1);
    EXPECT_EQ(edit.GetLineIndex(-1), 7);
    EXPECT_EQ(edit.GetLineLength(-1), 6);
    char buf[16];
    ASSERT_TRUE(edit.GetLine(buf, sizeof buf, -1));
    EXPECT_STREQ(buf, "second");
}

// The receive path looks at the first bytes of the last line of a long log.
TEST(EditLines, GetLineCopiesNoMoreThanTheBufferHolds) {
    EditModel edit(65500);
    edit.SetText(std::string(3000, 'x') + "\r\ncmd: and more text on the same line");
    const int last = edit.GetNumLines() - 1;
    struct Case {
        int size;
        const char* want;
    } cases[] = {{1, ""}, {4, "cmd"}, {5, "cmd:"}, {200, "cmd: and more text on the same line"}};
    for (const Case& c : cases) {
        char buf[210];
        std::memset(buf, '#', sizeof buf);
        ASSERT_TRUE(edit.GetLine(buf, c.size, last)) << c.size;
        EXPECT_STREQ(buf, c.want) << c.size;
        EXPECT_EQ(buf[c.size], '#') << "wrote past the buffer of size " << c.size;
    }
    char buf[4];
    EXPECT_FALSE(edit.GetLine(buf, 0, last));
}

// The index is kept up to date piecewise; it must always agree with one built
// afresh from the same text. Line ends split over two changes are the hard part.
TEST(EditLines, KeptIndexAgreesWithAFreshOne) {
    EditModel edit;
    std::mt19937 random(20240601);
    const std::string alphabet = "ab\r\n";
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n + 1)); };
    for (int step = 0; step < 3000; ++step) {
        const int len = edit.GetTextLen();
        const int start = pick(len);
        const int end = step % 3 == 0 ? start : start + pick(std::min(len - start, 5));
        std::string text(static_cast<std::size_t>(pick(3)), 'a');
        for (char& c : text)
            c = alphabet[random() % alphabet.size()];
        if (step % 7 == 0)
            edit.DeleteSubText(0, pick(std::min(len, 6))); // a cut at the front
        else {
            edit.SetSelection(start, end);
            edit.Insert(text);
        }
        EditModel fresh;
        fresh.SetText(edit.Text());
        ASSERT_EQ(LinesOf(edit), LinesOf(fresh))
            << "step " << step << " text " << testing::PrintToString(edit.Text());
    }
}

TEST(EditLines, LineEndSplitOverTwoChunks) {
    EditModel edit;
    edit.Insert("abc\r");
    EXPECT_EQ(LinesOf(edit), (Lines{{0, 3}, {4, 0}}));
    edit.Insert("\ncmd:");
    EXPECT_EQ(LinesOf(edit), (Lines{{0, 3}, {5, 4}}));
    edit.DeleteSubText(0, 4); // the cut falls between CR and LF
    EXPECT_EQ(LinesOf(edit), (Lines{{0, 0}, {1, 4}}));
}

} // namespace
