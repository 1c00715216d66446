// Custom initialization at start-up letter C: the clock command, then
// "custom.ini" byte for byte and in order between the framing commands, as
// the TNC receives them.
#include "app/main_window.h"
#include "harness/program_run.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace {

// The clock command is "DAYTIME " (8 bytes), five two-digit fields with spaces between them (14)
// and CRLF (2), which makes 24 bytes; this is why the tests match wire.substr(1, 24), right after
// the leading XON.
const std::string Daytime = "DAYTIME \\d\\d \\d\\d \\d\\d \\d\\d \\d\\d\r\n";

// Per the table, Echo=1 puts ECHO OFF and ECHO ON around the file, and Bbsmsgs=0 puts BBSMSGS ON
// and BBSMSGS OFF around it; with the opposite values there is no framing.
struct Case {
    const char* name;
    const char* display; // Echo and Bbsmsgs in the profile
    std::string file;
    int answer;
    std::string between; // what follows the clock command, framing included
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// A repeating alphabet shows any gap or reordering; Bytes(28) is A to Z, then AB.
std::string Bytes(int n) {
    std::string text;
    for (int i = 0; i < n; ++i)
        text += static_cast<char>('A' + i % 26);
    return text;
}

class CustomInit : public testing::TestWithParam<Case> {};

TEST_P(CustomInit, SendsTheFileBetweenTheFramingCommands) {
    const Case& c = GetParam();
    ProgramRun run;
    run.config.write("corvel31.ini", std::string("[Corvel31]\n") + c.display);
    run.config.write("custom.ini", c.file);
    // Every box gets c.answer; the confirm box is the only one expected here.
    run.answer = [&](const MessageBoxCall&) { return c.answer; };
    std::string wire;
    run.Run("COM1,,C", [&] { wire = run.Wire(); });
    EXPECT_EQ(run.BoxTexts(),
              std::vector<std::string>{"Corvel/3.1: Sending custom parameters to the Tnc."});
    // The low nibble of the flags holds the button set.
    EXPECT_EQ(run.boxes.at(0).flags & 0x0F, MB_OKCANCEL);
    ASSERT_GE(wire.size(), 25u);
    // XON (0x11) comes first and the 24-byte clock command follows, so the custom part starts at
    // offset 25.
    EXPECT_EQ(wire[0], '\x11');
    EXPECT_TRUE(std::regex_match(wire.substr(1, 24), std::regex(Daytime))) << wire;
    EXPECT_EQ(wire.substr(25), c.between);
}

// NulBytesToo gives its expected string an explicit length of 26: "BBSMSGS ON\r" (11) plus "A\0B"
// (3) plus "BBSMSGS OFF\r" (12). Without that length the string would end at the NUL. Cancel still
// sends the framing, but not the file.
INSTANTIATE_TEST_SUITE_P(
    Table, CustomInit,
    testing::Values(Case{"EmptyFile", "Echo=1\nBbsmsgs=0\n", "", IDOK,
                         "ECHO OFF\rBBSMSGS ON\rBBSMSGS OFF\rECHO ON\r"},
                    Case{"Cancel", "Echo=1\nBbsmsgs=0\n", "MYCALL N0CALL\r", IDCANCEL,
                         "ECHO OFF\rBBSMSGS ON\rBBSMSGS OFF\rECHO ON\r"},
                    Case{"NoFraming", "Echo=0\nBbsmsgs=1\n", "MYCALL N0CALL\r", IDOK,
                         "MYCALL N0CALL\r"},
                    Case{"LineEndsKept", "Echo=0\nBbsmsgs=1\n", "MYCALL N0CALL\r\nTXDELAY 40\r\n",
                         IDOK, "MYCALL N0CALL\r\nTXDELAY 40\r\n"},
                    Case{"LongerThanOnePiece", "Echo=1\nBbsmsgs=1\n", Bytes(120), IDOK,
                         "ECHO OFF\r" + Bytes(120) + "ECHO ON\r"},
                    Case{"NulBytesToo", "Echo=0\nBbsmsgs=0\n", std::string("A\0B", 3), IDOK,
                         std::string("BBSMSGS ON\rA\0BBBSMSGS OFF\r", 26)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CustomInitFile, MissingFileIsSaidAndNothingIsSent) {
    ProgramRun run;
    std::string wire;
    run.Run("COM1,,C", [&] { wire = run.Wire(); });
    EXPECT_EQ(run.BoxTexts(),
              std::vector<std::string>{"Unable to initialize: Custom file cannot be found"});
    EXPECT_EQ(run.boxes.at(0).flags, MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(wire.size(), 25u) << "XON and the clock command only";
}

TEST(CustomInitFile, RefusedWriteStopsTheFileButNotTheClosingCommands) {
    ProgramRun run;
    run.config.write("corvel31.ini", "[Corvel31]\nEcho=1\nBbsmsgs=1\n");
    // More than the line and the transmit queue hold while nobody reads.
    const std::string file = Bytes(200000);
    run.config.write("custom.ini", file);
    std::string wire;
    run.answer = [&](const MessageBoxCall& box) {
        if (box.caption == "Unable to complete initialization")
            wire += run.tnc.readAvailable(); // the TNC catches up while the box is read
        return IDOK;
    };
    run.Run("COM1,,C", [&] { wire += run.Wire(); });
    ASSERT_EQ(
        run.BoxTexts(),
        (std::vector<std::string>{
            "Corvel/3.1: Sending custom parameters to the Tnc.",
            "Unable to complete initialization: Program error initializing custom parameters"}));
    EXPECT_EQ(run.boxes.at(1).flags, MB_OK | MB_ICONINFORMATION);
    // The head is XON plus the clock command (25 bytes) plus "ECHO OFF\r" (9 bytes). The last 8
    // bytes must be "ECHO ON\r", and everything between them is the part of the file that got out.
    const std::string head = wire.substr(0, 25 + 9);
    EXPECT_EQ(head.substr(25), "ECHO OFF\r");
    ASSERT_GT(wire.size(), head.size() + 8);
    const std::string sent = wire.substr(head.size(), wire.size() - head.size() - 8);
    // Some of the file was sent, but not all, and what was sent must be an unbroken prefix of it.
    EXPECT_LT(sent.size(), file.size());
    EXPECT_GT(sent.size(), 0u);
    EXPECT_EQ(sent, file.substr(0, sent.size())) << "a prefix, without gaps";
    EXPECT_EQ(wire.substr(wire.size() - 8), "ECHO ON\r");
}

} // namespace
