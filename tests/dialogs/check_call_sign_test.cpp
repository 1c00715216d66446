// The call sign check: each text as typed gives the box naming the first
// rule it breaks, or the normalised call sign and where it starts.
#include "dialogs/check_call_sign.h"
#include "platform/msgbox/msgbox.h"
#include "util/bounded_copy.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One typed text and the outcome expected for it: a non-null caption means the text is rejected
// with that box, and call and start are then ignored.
struct Case {
    const char* typed;
    const char* caption;        // the rule broken, or null when accepted
    const char* call = nullptr; // accepted: the normalised call sign
    int start = 0;              // accepted: where it starts in the text
};

// Worked cases: "  N0CALL" is accepted with start 2, past the leading blanks. "N0CALL-05" comes
// back as "N0CALL-5", and "-0" or "-00" drop the suffix altogether. "ABCDEFG-99" is expected to
// name the SSID rule rather than the length rule, so the table also fixes which rule is reported
// first.
const Case Cases[] = {
    {"", "Callsign Missing?"},
    {"   ", "Callsign Missing?"},
    {"N0 CALL", "Embedded Space(s)?"},
    {"N0CALL   ", nullptr, "N0CALL", 0},
    {"  N0CALL", nullptr, "N0CALL", 2},
    {"N0CALL -1", "Embedded Space(s)?"},
    {"N0CALL/P", "Invalid Character?"},
    {"N0-CA-LL", "Invalid Character?"},
    {"-1", "No Call Prefix?"},
    {"  -1", "No Call Prefix?"},
    {"N0CALL-", nullptr, "N0CALL", 0},
    {"N0CALL-0", nullptr, "N0CALL", 0},
    {"N0CALL-00", nullptr, "N0CALL", 0},
    {"N0CALL-05", nullptr, "N0CALL-5", 0},
    {" N0CALL-05  ", nullptr, "N0CALL-5", 1},
    {"N0CALL-15", nullptr, "N0CALL-15", 0},
    {"N0CALL-16", "SSID Greater Than 15?"},
    {"N0CALL-123", "Invalid SSID?"},
    {"N0CALL-1A", "Invalid SSID?"},
    {"ABCDEF-7", nullptr, "ABCDEF-7", 0},
    {"ABCDEFG", "Callsign Too Long?"},
    {"ABCDEFG-1", "Callsign Too Long?"},
    {"ABCDEFG-", "Callsign Too Long?"},
    {"ABCDEFG-99", "SSID Greater Than 15?"},
    {"n0call", nullptr, "n0call", 0},
};

TEST(CheckCallSign, EachTextGivesItsCaptionOrItsNormalisedCallSign) {
    std::vector<MessageBoxCall> boxes;
    // Every box the check raises is recorded and answered with IDOK instead of being shown. The
    // previous handler is restored at the end of the test.
    const auto old = SetMessageBoxHandler([&](const MessageBoxCall& call) {
        boxes.push_back(call);
        return IDOK;
    });
    // The handle is only compared with the owner recorded in the box, at the owner check below.
    const HWND owner = reinterpret_cast<HWND>(0x1234);
    for (const Case& c : Cases) {
        // Cleared for each case, so that one box or none belongs to this text alone.
        boxes.clear();
        // The check is given a writable buffer because the result is a pointer into it. For
        // "N0CALL-05" the offset is 0 but the string reads "N0CALL-5", so the text is rewritten in
        // place.
        char text[30];
        BoundedCopy(text, c.typed);
        const char* call = CheckCallSign(owner, text);
        if (c.caption) {
            EXPECT_EQ(call, nullptr) << '"' << c.typed << '"';
            ASSERT_EQ(boxes.size(), 1u) << '"' << c.typed << '"';
            EXPECT_EQ(boxes[0].caption, c.caption) << '"' << c.typed << '"';
            EXPECT_EQ(boxes[0].text, "Invalid call sign entered,\nplease try again.");
            EXPECT_EQ(boxes[0].flags, MB_OK | MB_ICONINFORMATION);
            EXPECT_EQ(boxes[0].owner, owner);
        } else {
            ASSERT_NE(call, nullptr) << '"' << c.typed << '"';
            EXPECT_STREQ(call, c.call) << '"' << c.typed << '"';
            // The offset of the returned pointer from the start of the buffer, compared with the
            // expected start.
            EXPECT_EQ(call - text, c.start) << '"' << c.typed << '"';
            EXPECT_TRUE(boxes.empty()) << '"' << c.typed << '"';
        }
    }
    SetMessageBoxHandler(old);
}

} // namespace
