// The change detection, case by case: what each function returns,
// what the setting holds afterwards, and the exact bytes the TNC receives.
// The dialogs' own tests show the same functions at work behind OK.
#include "app/main_window.h"
#include "dialogs/change_detection.h"
#include "harness/program_run.h"
#include "platform/owl/dialog.h"
#include "platform/owl/win_api.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

constexpr char kRangeCaption[] = "Unable to change parameter";

std::string RangeMessage(const std::string& word, const std::string& range) {
    return word + " parameter is out of bounds,\nplease enter a number from " + range;
}

// The box as the harness records it: "caption: text".
std::string RangeBox(const std::string& word, const std::string& range) {
    return std::string(kRangeCaption) + ": " + RangeMessage(word, range);
}

TEST(CheckChangesToEditInt, Table) {
    struct Case {
        const char* stored;
        WORD typed;
        std::int16_t readOk;
        std::int16_t low, high;
        std::int16_t send;
        const char* word;
        int result;
        const char* storedAfter;
        std::string wire;
        std::string box;
    } cases[] = {
        // Unchanged: nothing at all, not even a control-C.
        {"30", 30, 1, 0, 120, 1, "Txdelay", 1, "30", "", ""},
        // The example of Txdelay 40: control-C and the 12 bytes of the line.
        {"30", 40, 1, 0, 120, 1, "Txdelay", -1, "40",
         "\x03\x20\x54\x78\x64\x65\x6C\x61\x79\x20\x34\x30\x0D", ""},
        // Both ends of the range are accepted.
        {"5", 1, 1, 1, 15, 1, "Frack", -1, "1", "\x03 Frack 1\r", ""},
        {"5", 15, 1, 1, 15, 1, "Frack", -1, "15", "\x03 Frack 15\r", ""},
        // Outside it: the box, and the setting and the TNC untouched.
        {"5", 0, 1, 1, 15, 1, "Frack", 0, "5", "", RangeBox("Frack", "1 to 15")},
        {"5", 16, 1, 1, 15, 1, "Frack", 0, "5", "", RangeBox("Frack", "1 to 15")},
        // A text the read took for no number (empty, "-1"): rejected, even
        // where its 0 would be in range.
        {"30", 0, 0, 0, 120, 1, "Txdelay", 0, "30", "", RangeBox("Txdelay", "0 to 120")},
        // Compared as unsigned 16-bit numbers: 65535 is far above the range.
        {"30", 65535, 1, 0, 120, 1, "Txdelay", 0, "30", "", RangeBox("Txdelay", "0 to 120")},
        // A stored text not in plain decimal counts as changed and is rewritten.
        {"030", 30, 1, 0, 120, 1, "Txdelay", -1, "30", "\x03 Txdelay 30\r", ""},
        // Only the setting, no command: the caller sends what it likes.
        {"0", 60, 1, 0, 250, 0, "Beacon time", -1, "60", "", ""},
        {"60", 60, 1, 0, 250, 0, "Beacon time", 1, "60", "", ""},
        {"0", 251, 1, 0, 250, 0, "Beacon time", 0, "0", "", RangeBox("Beacon time", "0 to 250")},
    };
    ProgramRun run;
    run.RunOnOpenedPort([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.word) + " " + c.stored + " -> " + std::to_string(c.typed));
            run.boxes.clear();
            char setting[35];
            std::strcpy(setting, c.stored);
            const int result = CheckChangesToEditInt(nullptr, setting, c.typed, c.word, c.low,
                                                     c.high, c.readOk, c.send);
            EXPECT_EQ(result, c.result);
            EXPECT_STREQ(setting, c.storedAfter);
            EXPECT_EQ(run.Wire(200, 50), c.wire);
            EXPECT_EQ(run.BoxTexts(),
                      c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box});
            if (!run.boxes.empty()) {
                EXPECT_EQ(run.boxes[0].flags, MB_OK | MB_ICONINFORMATION);
            }
        }
    });
}

TEST(CheckChangesToEditInt, NeverWritesPastItsBuffers) {
    ProgramRun run;
    run.RunOnOpenedPort([&] {
        // A setting of 3 bytes takes 2 characters and its NUL, whatever the value.
        char small[4] = {'9', '\0', 'X', 'X'};
        EXPECT_EQ(
            CheckChangesToEditInt(nullptr, std::span<char>(small, 3), 250, "Check", 0, 250, 1, 0),
            -1);
        EXPECT_STREQ(small, "25");
        EXPECT_EQ(small[3], 'X');

        // A word too long for the 64-byte line: the line is cut, its CR kept.
        const std::string word(70, 'W');
        char setting[8] = "1";
        CheckChangesToEditInt(nullptr, setting, 2, word.c_str(), 0, 9, 1, 1);
        EXPECT_EQ(run.Wire(200, 50), "\x03 " + std::string(61, 'W') + "\r");

        // ... and for the 128-byte message: 127 characters at most.
        const std::string longWord(120, 'L');
        CheckChangesToEditInt(nullptr, setting, 99, longWord.c_str(), 0, 9, 1, 1);
        ASSERT_EQ(run.boxes.size(), 1u);
        EXPECT_EQ(run.boxes[0].text, RangeMessage(longWord, "0 to 9").substr(0, 127));
    });
}

TEST(CheckChangesToCheckBox, Table) {
    struct Case {
        std::int16_t stored;
        std::int16_t shown;
        std::int16_t storedAfter;
        std::string wire;
    } cases[] = {
        {1, 1, 1, ""},
        {1, 0, 0, "\x03 Relink OFF\r"},
        {0, 1, 1, "\x03 Relink ON\r"},
        {0, 0, 0, ""},
        // Anything but 0 and 1 is never changed and never sent.
        {2, 0, 2, ""},
        {2, 1, 2, ""},
        {0, 2, 0, ""}, // a grey three-state box
        {1, 2, 1, ""},
    };
    ProgramRun run;
    run.RunOnOpenedPort([&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.stored) + " shown " + std::to_string(c.shown));
            std::int16_t flag = c.stored;
            CheckChangesToCheckBox(flag, c.shown, "Relink");
            EXPECT_EQ(flag, c.storedAfter);
            EXPECT_EQ(run.Wire(200, 50), c.wire);
        }
    });
}

TEST(CheckTextChanges, Table) {
    struct Case {
        const char* stored;
        std::string typed;
        std::int16_t cbMax;
        std::string storedAfter;
        bool changed;
    } cases[] = {
        {"K1ABC", "K1ABC", 120, "K1ABC", false},
        {"K1ABC", "W2JUP", 120, "W2JUP", true},
        // Empty or blanks only: "OFF", which may be no change at all.
        {"K1ABC", "", 120, "OFF", true},
        {"K1ABC", "    ", 120, "OFF", true},
        {"OFF", "   ", 120, "OFF", false},
        {"OFF", "", 120, "OFF", false},
        // Leading blanks with other characters are kept as typed.
        {"OFF", "  W2JUP,N0BBS", 120, "  W2JUP,N0BBS", true},
        // Only the blank counts as blank: a tab is text.
        {"OFF", "\t", 120, "\t", true},
        // At most cbMax-1 characters are read.
        {"OFF", "ABCDEFGH", 6, "ABCDE", true},
        // And never more than the setting holds (16 bytes here), whatever cbMax says.
        {"OFF", std::string(40, 'x'), 120, std::string(15, 'x'), true},
    };
    ProgramRun run;
    run.RunOnOpenedPort([&] {
        auto* dialog = new TDialog(ProgramRun::Main(), "TEXTDLG");
        ASSERT_TRUE(dialog->Create());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.stored) + " <- \"" + c.typed + "\"");
            char setting[16];
            std::strcpy(setting, c.stored);
            SetDlgItemText(dialog->HWindow, 100, c.typed.c_str());
            const int result = CheckTextChanges(dialog->HWindow, 100, setting, c.cbMax);
            EXPECT_EQ(setting, c.storedAfter);
            EXPECT_EQ(result != 0, c.changed);
        }
        EXPECT_EQ(run.Wire(200, 50), "") << "nothing is sent";
        dialog->ShutDownWindow();
    });
}

} // namespace
