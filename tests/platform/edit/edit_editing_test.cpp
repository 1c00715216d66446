/*
 * These tests check the edit model's editing calls: clamping and ordering of selections,
 * DeleteSubText, Insert replacing the selection, the modified flag, and the capacity limit.
 * SelectionOf reads the selection through GetSelection so it can be compared as one value. Each
 * case table is run on fresh or known text and checks text, caret and selection together.
 */
#include "platform/edit/edit_model.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Selection {
    int start;
    int end;
    bool operator==(const Selection&) const = default;
};

Selection SelectionOf(const EditModel& edit) {
    Selection s{};
    edit.GetSelection(s.start, s.end);
    return s;
}

TEST(EditSelection, PositionsOutsideTheTextMeanTheEnd) {
    EditModel edit;
    edit.SetText("0123456789");
    struct Case {
        int start, end;
        Selection want;
        int caret;
    } cases[] = {
        {2, 5, {2, 5}, 5},      {5, 2, {2, 5}, 2},    {3, 3, {3, 3}, 3},   {0, 2000, {0, 10}, 10},
        {-2, -2, {10, 10}, 10}, {4, -1, {4, 10}, 10}, {-7, 1, {1, 10}, 1},
    };
    for (const Case& c : cases) {
        edit.SetSelection(c.start, c.end);
        EXPECT_EQ(SelectionOf(edit), c.want) << c.start << "," << c.end;
        EXPECT_EQ(edit.Caret(), c.caret) << c.start << "," << c.end;
    }
    edit.SetSelection(2, 6);
    // Unlike -7 in the table above, a start of -1 is not read as the end here.
    edit.SetSelection(-1, 0); // drops the selection, the caret stays
    EXPECT_EQ(SelectionOf(edit), (Selection{6, 6}));
}

TEST(EditDeleteSubText, TheCallsTheProgramMakes) {
    struct Case {
        int start, end;
        const char* text;
        bool deleted;
        int caret;
    } cases[] = {
        {-2, -2, "0123456789", false, 10}, // caret to the end
        {0, 0, "0123456789", false, 0},    // caret to the start
        {0, 2000, "", true, 0},            // a trim larger than the log empties it
        {0, 4, "456789", true, 0},
        {6, 10, "012345", true, 6}, // the prompt at the end of the last line
        {7, 3, "012789", true, 3},
    };
    for (const Case& c : cases) {
        EditModel edit;
        edit.SetText("0123456789");
        edit.SetSelection(5, 5);
        EXPECT_EQ(edit.DeleteSubText(c.start, c.end), c.deleted) << c.start << "," << c.end;
        EXPECT_EQ(edit.Text(), c.text) << c.start << "," << c.end;
        EXPECT_EQ(edit.Caret(), c.caret) << c.start << "," << c.end;
        EXPECT_EQ(SelectionOf(edit), (Selection{c.caret, c.caret}));
    }
}

TEST(EditInsert, ReplacesTheSelectionAndLeavesTheCaretAfterIt) {
    EditModel edit;
    edit.Insert("hello world");
    EXPECT_EQ(edit.Caret(), 11);
    edit.SetSelection(6, 11);
    // "world" at 6–11 is replaced, and the caret lands after the 7 new bytes, at 13.
    EXPECT_TRUE(edit.Insert("there\r\n"));
    EXPECT_EQ(edit.Text(), "hello there\r\n");
    EXPECT_EQ(edit.Caret(), 13);
    edit.SetSelection(0, 6);
    // Inserting nothing over a selection deletes it and still returns true.
    EXPECT_TRUE(edit.Insert(""));
    EXPECT_EQ(edit.Text(), "there\r\n");
    edit.SetSelection(0, 0);
    // The inserted bytes come from the model's own text, so they must be read correctly while that
    // text changes.
    EXPECT_TRUE(edit.Insert(std::string_view(edit.Text()).substr(0, 5))); // its own bytes
    EXPECT_EQ(edit.Text(), "therethere\r\n");
}

TEST(EditInsert, BytesStayBytes) {
    EditModel edit;
    const std::string bytes("\x00\x07\xe9\xff~", 5);
    edit.Insert(bytes);
    // The NUL and the high bytes are stored as given, and all 5 count toward the length.
    EXPECT_EQ(edit.Text(), bytes);
    EXPECT_EQ(edit.GetTextLen(), 5);
}

TEST(EditModified, InsertionsAndDeletionsSetItSetTextClearsIt) {
    EditModel edit;
    EXPECT_FALSE(edit.IsModified());
    edit.Insert("abc");
    EXPECT_TRUE(edit.IsModified());
    edit.ClearModify();
    // Moving only the caret does not set the modified flag.
    edit.DeleteSubText(-2, -2); // moves the caret only
    EXPECT_FALSE(edit.IsModified());
    edit.DeleteSubText(0, 1);
    EXPECT_TRUE(edit.IsModified());
    edit.SetText("fresh");
    EXPECT_FALSE(edit.IsModified());
    EXPECT_EQ(edit.Caret(), 0);
    edit.Clear();
    EXPECT_EQ(edit.Text(), "");
    // An empty text still counts as one line.
    EXPECT_EQ(edit.GetNumLines(), 1);
}

TEST(EditCapacity, SetTextIsCutToTheCapacity) {
    EditModel edit(8);
    edit.SetText("0123456789");
    EXPECT_EQ(edit.Text(), "01234567");
    // A capacity below the current length does not cut the text, but Insert then fails and changes
    // nothing.
    edit.SetCapacity(4); // text already there stays, but cannot grow
    EXPECT_EQ(edit.Text(), "01234567");
    EXPECT_FALSE(edit.Insert("x"));
    EXPECT_EQ(edit.Text(), "01234567");
}

} // namespace
