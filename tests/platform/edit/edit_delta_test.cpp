/*
 * The edit model records the changes made since the last TakeDelta as a front cut, an append and a
 * caret move, or else as replaceAll. The View here starts from the text and applies each delta,
 * and the tests compare what it shows with Text(). Fixed cases show which edits keep the short
 * form. A self-trimming log, whose onErrSpace handler cuts the front and inserts the pending text,
 * checks frequent catch-ups against one large flood. A seeded random run mixes edits with
 * catch-ups.
 */
#include "platform/edit/edit_model.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// What a view holds: it starts from the text and follows the deltas.
struct View {
    std::string shown;
    // Returns whether the whole text had to be shown again.
    bool CatchUp(EditModel& edit) {
        // A replaceAll delta carries no cut or append, so the view copies the whole text instead.
        const EditDelta delta = edit.TakeDelta();
        if (delta.replaceAll) {
            EXPECT_TRUE(delta.cutFront.empty());
            EXPECT_TRUE(delta.appended.empty());
            shown = edit.Text();
            return true;
        }
        // cutFront is the front of the old text, so it must match what the view shows before it is
        // erased.
        EXPECT_EQ(shown.compare(0, delta.cutFront.size(), delta.cutFront), 0)
            << "the cut is not the front of what is shown";
        shown.erase(0, delta.cutFront.size());
        shown += delta.appended;
        return false;
    }
};

TEST(EditDelta, AppendsAndFrontCutsAreToldAsSuch) {
    EditModel edit;
    edit.SetText("0123456789");
    // Taking the delta here clears the change made by SetText, so the next delta holds only the
    // edits that follow.
    edit.TakeDelta();

    // Equal positions of -2 move the caret to the end, so the next Insert appends.
    edit.DeleteSubText(-2, -2);
    edit.Insert("ab");
    edit.Insert("cd");
    EditDelta delta = edit.TakeDelta();
    EXPECT_FALSE(delta.replaceAll);
    EXPECT_EQ(delta.appended, "abcd");
    EXPECT_EQ(delta.cutFront, "");
    EXPECT_TRUE(delta.caretMoved);

    edit.DeleteSubText(0, 3);
    edit.DeleteSubText(-2, -2);
    edit.Insert("ef");
    delta = edit.TakeDelta();
    EXPECT_FALSE(delta.replaceAll);
    EXPECT_EQ(delta.cutFront, "012");
    EXPECT_EQ(delta.appended, "ef");

    // After a take, the delta is empty until something changes.
    EXPECT_TRUE(edit.TakeDelta().Empty());
    edit.DeleteSubText(-2, -2);
    delta = edit.TakeDelta();
    // The caret was already at the end after inserting "ef", but the call is still reported as a
    // caret move.
    EXPECT_TRUE(delta.caretMoved);
    EXPECT_TRUE(delta.appended.empty() && delta.cutFront.empty() && !delta.replaceAll);
}

TEST(EditDelta, EditsWithinWhatTheViewHasNotGotStayAnAppend) {
    EditModel edit;
    edit.SetText("old\r\n");
    edit.TakeDelta();
    edit.DeleteSubText(-2, -2);
    edit.Insert("text\r\ncmd:");
    // The text is now 15 bytes: "cmd:" sits at 11–14, inside the part the view has not got.
    // Removing it leaves the append as "text\r\n".
    edit.DeleteSubText(11, 15); // the prompt leaves the log before the view sees it
    const EditDelta delta = edit.TakeDelta();
    EXPECT_FALSE(delta.replaceAll);
    EXPECT_EQ(delta.appended, "text\r\n");
}

TEST(EditDelta, ACutReachingIntoNewTextCutsAllThatIsShown) {
    EditModel edit;
    edit.SetText("abc");
    edit.TakeDelta();
    edit.DeleteSubText(-2, -2);
    edit.Insert("defgh");
    // This removes "abcde": all 3 bytes the view shows plus "de" of the new text. The delta cuts
    // "abc" and appends only "fgh".
    edit.DeleteSubText(0, 5);
    const EditDelta delta = edit.TakeDelta();
    EXPECT_FALSE(delta.replaceAll);
    EXPECT_EQ(delta.cutFront, "abc");
    EXPECT_EQ(delta.appended, "fgh");
}

TEST(EditDelta, OtherChangesShowTheWholeTextAgain) {
    struct Case {
        const char* what;
        void (*change)(EditModel&);
    } cases[] = {
        {"insert in the middle",
         [](EditModel& e) {
             e.SetSelection(2, 2);
             e.Insert("x");
         }},
        {"delete in the middle", [](EditModel& e) { e.DeleteSubText(2, 4); }},
        {"delete at the end of what is shown", [](EditModel& e) { e.DeleteSubText(8, 10); }},
        {"insert at the front",
         [](EditModel& e) {
             e.SetSelection(0, 0);
             e.Insert("x");
         }},
        {"set text", [](EditModel& e) { e.SetText("new"); }},
        {"clear", [](EditModel& e) { e.Clear(); }},
    };
    for (const Case& c : cases) {
        EditModel edit;
        edit.SetText("0123456789");
        edit.TakeDelta();
        c.change(edit);
        const EditDelta delta = edit.TakeDelta();
        EXPECT_TRUE(delta.replaceAll) << c.what;
        EXPECT_TRUE(delta.cutFront.empty() && delta.appended.empty()) << c.what;
    }
}

// A log that trims itself: the view catching up often gets cuts and appends;
// a flood between two catch-ups would make the cuts outgrow the text, so the
// view is told to show the text anew instead.
class TrimmingLog : public testing::Test {
protected:
    TrimmingLog() : log(65500) {
        // The handler receives the pending text, cuts 2000 bytes (four 500-byte chunks) from the
        // front, moves the caret to the end and inserts that text itself.
        log.onErrSpace = [this](std::string_view pending) {
            log.DeleteSubText(0, 2000);
            log.DeleteSubText(-2, -2);
            log.Insert(pending);
        };
        // 140 chunks of 500 bytes make 70000 bytes, more than 65500, so trimming already happens
        // while the log fills.
        for (int i = 0; i < 140; ++i) // full
            log.Insert(chunk);
        log.TakeDelta();
    }

    EditModel log;
    const std::string chunk = std::string(499, 'z') + "\n";
};

TEST_F(TrimmingLog, FrequentCatchUpsGetCutsAndAppends) {
    View view{log.Text()};
    for (int i = 0; i < 400; ++i) {
        log.Insert(chunk);
        // Catching up every 10 chunks means only 5000 bytes between takes, well within the text,
        // so each delta stays a cut and an append.
        if (i % 10 == 9) {
            EXPECT_FALSE(view.CatchUp(log)) << i;
        }
    }
    EXPECT_EQ(view.shown, log.Text());
}

TEST_F(TrimmingLog, AFloodBetweenCatchUpsAsksForTheWholeText) {
    // 2000 chunks of 500 bytes make 1,000,000 bytes between takes, far beyond the 65500-byte text.
    for (int i = 0; i < 2000; ++i) // 1 MB
        log.Insert(chunk);
    const EditDelta delta = log.TakeDelta();
    EXPECT_TRUE(delta.replaceAll);
    EXPECT_TRUE(delta.cutFront.empty() && delta.appended.empty());
    // A trim cuts 2000 bytes below the capacity and then refills, so the length stays between
    // 63500 and 65500.
    EXPECT_GE(log.GetTextLen(), 63500);
    EXPECT_LE(log.GetTextLen(), 65500);
}

// Whatever the program does, a view that follows the deltas shows the text.
TEST(EditDelta, AViewFollowingTheDeltasShowsTheText) {
    EditModel edit(400);
    edit.onErrSpace = [&edit](std::string_view pending) {
        edit.DeleteSubText(0, 60);
        edit.DeleteSubText(-2, -2);
        edit.Insert(pending);
    };
    View view;
    // The fixed seed makes a failing step repeat on every run.
    std::mt19937 random(7);
    for (int step = 0; step < 5000; ++step) {
        // Values 0–5 append, 6 cuts up to 29 bytes from the front, 7 deletes 4 bytes at a random
        // place, 8 catches up and compares, and 9 resets the text on every 97th step.
        const unsigned what = random() % 10;
        const int len = edit.GetTextLen();
        if (what < 6) {
            edit.DeleteSubText(-2, -2);
            edit.Insert(std::string(random() % 40, static_cast<char>('a' + step % 26)));
        } else if (what == 6) {
            edit.DeleteSubText(0, static_cast<int>(random() % 30));
        } else if (what == 7) {
            // An empty text would make the modulo divide by zero, so position 0 is used instead.
            const int at = len ? static_cast<int>(random() % static_cast<unsigned>(len)) : 0;
            edit.DeleteSubText(at, at + 4);
        } else if (what == 8) {
            view.CatchUp(edit);
            ASSERT_EQ(view.shown, edit.Text()) << "step " << step;
        } else if (step % 97 == 0) {
            edit.SetText("restart\r\n");
        }
    }
    view.CatchUp(edit);
    EXPECT_EQ(view.shown, edit.Text());
}

} // namespace
