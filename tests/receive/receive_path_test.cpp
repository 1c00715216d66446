// The receive path through a pseudo-terminal: what the log shows, what the
// capture file and the printer get, and what the program answers on the wire.
#include "receive/receive_run.h"

#include "app/globals.h"
#include "link/line_error_report.h"
#include "link/receive_globals.h"
#include "platform/comm/comm.h"
#include "platform/files/files.h"
#include "platform/owl/owl.h"
#include "settings/parmdata.h"
#include "terminal/command_globals.h"
#include "terminal/tmyedit.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The kilobytes free vary, so the reply pattern accepts any digits. The restart time is
// ReceiveCase's default restartTime.
const char* const Status = "Online, last restart 24 05 06 07 08, [0-9]+ KB Free\\.\r";
const char* const Unknown = "Unknown command\\.\r";

// One table row: the chunks fed in order, the expected log, a regex for the replies, and the
// settings the receive path reads.
struct ReceiveCase {
    const char* name;
    std::vector<std::string> pieces; // each fed and handled before the next
    std::string log;
    std::string wire = "";    // a pattern for the replies
    std::string capture = ""; // what capture and printer get; empty: the pieces as sent
    int beeps = 0;
    // Each setting defaults to 1, the value most rows use; a row overrides only the one it tests.
    int filterOn = 1;
    int userLevel = 1;
    int filterNull = 1;
    const char* restartTime = "24 05 06 07 08";
};

// Lets gtest name a failing parameter by its case name instead of dumping its bytes.
void PrintTo(const ReceiveCase& c, std::ostream* os) {
    *os << c.name;
}

class ReceiveTable : public testing::TestWithParam<ReceiveCase> {};

TEST_P(ReceiveTable, LogCaptureAndReplies) {
    const ReceiveCase& c = GetParam();
    ReceiveRun r;
    r.Run([&] {
        // The settings are set inside Run, before the first piece is fed.
        tncparms.miscparms.FilterOn = static_cast<std::int16_t>(c.filterOn);
        tncparms.miscparms.UserLevel = static_cast<std::int16_t>(c.userLevel);
        tncparms.corvelparms.FilterNull = static_cast<std::int16_t>(c.filterNull);
        // snprintf keeps the copy within RestartTime and NUL-terminated, so the empty default
        // makes an empty field.
        std::snprintf(tncparms.corvelparms.RestartTime, sizeof tncparms.corvelparms.RestartTime,
                      "%s", c.restartTime);
        std::string sent;
        for (const std::string& piece : c.pieces) {
            ASSERT_TRUE(r.Feed(piece));
            sent += piece;
        }
        EXPECT_EQ(ProgramRun::LogText(), c.log);
        const std::string wire = r.run.Wire(100, 100);
        // regex_match must match the whole reply text; an empty pattern means no reply at all.
        EXPECT_TRUE(std::regex_match(wire, std::regex(c.wire))) << "wire: " << wire;
        const std::string capture = c.capture.empty() ? sent : c.capture;
        EXPECT_EQ(r.Capture(), capture);
        EXPECT_EQ(r.Printer(), capture);
        EXPECT_EQ(r.run.beeps, c.beeps);
        // A "cmd:" prompt removed from the log, 4 bytes, is not counted. A log shorter than the
        // input shows the removal unless a NUL made it shorter. Example: "hello\r\ncmd:" sends 11
        // bytes, logs 7, and counts 7.
        const bool promptGone = c.log.size() < sent.size() && sent.find('\0') == std::string::npos;
        EXPECT_EQ(cbBytesRead, static_cast<int>(sent.size()) - (promptGone ? 4 : 0));
    });
}

// What the rows show. At user level 1 with the filter on, "~?" gets the status reply, "~D" the GPS
// line, and any other tilde "Unknown command.". A tilde ending a chunk is answered Unknown. With
// FilterOn 0 nothing is answered, and NUL still cuts the log. FilterOn 2 blanks BEL and beeps.
// Unreplaced NUL ends the log but reaches the capture. A prompt is removed only as a lowercase
// "cmd:" straight after a line break, even when split across chunks.
INSTANTIATE_TEST_SUITE_P(
    Receive, ReceiveTable,
    testing::Values(
        ReceiveCase{.name = "TildeLastInChunkIsUnknown",
                    .pieces = {"de W2JUP~", "?D\r"},
                    .log = "de W2JUP~?D\r",
                    .wire = Unknown},
        ReceiveCase{.name = "TwoTildesThenStatus",
                    .pieces = {"~~?\r"},
                    .log = "~~?\r",
                    .wire = Unknown + std::string(Status)},
        ReceiveCase{.name = "TildeD",
                    .pieces = {"x~D"},
                    .log = "x~D",
                    .wire = "GPS offline, last differential: \r"},
        ReceiveCase{.name = "EmptyRestartTime",
                    .pieces = {"~?"},
                    .log = "~?",
                    .wire = "Online, last restart , [0-9]+ KB Free\\.\r",
                    .restartTime = ""},
        ReceiveCase{.name = "FilterOffPassesEverything",
                    .pieces = {"\a~?\r\ncmd:"},
                    .log = "\a~?\r\ncmd:",
                    .filterOn = 0},
        ReceiveCase{.name = "FilterOffKeepsNul", .pieces = {"ab\0cd"s}, .log = "ab", .filterOn = 0},
        ReceiveCase{.name = "FilterTwoFiltersButKeepsPrompt",
                    .pieces = {"\a~?\r\ncmd:"},
                    .log = " ~?\r\ncmd:",
                    .wire = Status,
                    .capture = " ~?\r\ncmd:",
                    .beeps = 1,
                    .filterOn = 2},
        ReceiveCase{.name = "UserLevelTwoGivesNoReplies",
                    .pieces = {"~?~D~x"},
                    .log = "~?~D~x",
                    .userLevel = 2},
        ReceiveCase{.name = "NulNotReplacedCutsTheLog",
                    .pieces = {"ab\0cd\a"s},
                    .log = "ab",
                    .capture = "ab\0cd "s,
                    .beeps = 1,
                    .filterNull = 0},
        ReceiveCase{
            .name = "NulReplaced", .pieces = {"ab\0cd"s}, .log = "ab cd", .capture = "ab cd"},
        ReceiveCase{.name = "PromptRemoved", .pieces = {"hello\r\ncmd:"}, .log = "hello\r\n"},
        ReceiveCase{.name = "PromptAfterLoneCr",
                    .pieces = {"*** CONNECTED to W2JUP\rcmd:"},
                    .log = "*** CONNECTED to W2JUP\r"},
        ReceiveCase{
            .name = "PromptWithMoreText", .pieces = {"hello\r\ncmd:more"}, .log = "hello\r\nmore"},
        ReceiveCase{
            .name = "PromptInCapitalsStays", .pieces = {"hello\r\nCMD:"}, .log = "hello\r\nCMD:"},
        ReceiveCase{
            .name = "PromptAfterBlankStays", .pieces = {"hello\r\n cmd:"}, .log = "hello\r\n cmd:"},
        ReceiveCase{.name = "PromptSplitOverTwoChunks",
                    .pieces = {"hello\r\ncm", "d:"},
                    .log = "hello\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Receive, StatusReplyTellsAllTheFreeMemory) {
    ReceiveRun r;
    // More than 16 or 32 bits of kilobytes or bytes could hold.
    const FreeSpaceSource old = SetFreeSpaceSource([] { return 5'000'000'000'000ull; });
    r.Run([&] {
        tncparms.miscparms.UserLevel = 1;
        ASSERT_TRUE(r.Feed("~?"));
        const std::string wire = r.run.Wire(100, 100);
        EXPECT_TRUE(wire.ends_with(", 4882812500 KB Free.\r")) << wire;
    });
    SetFreeSpaceSource(old);
}

TEST(Receive, SaveAsGreysPast32768AndClearLogEnablesIt) {
    ReceiveRun r;
    // Reads the menu item's state through the main window's menu, as the program sets it.
    const auto saveAsGreyed = [] {
        return (GetMenuState(GetMenu(hwndMainWindow), CM_FILESAVEAS, MF_BYCOMMAND) & MF_GRAYED) !=
               0;
    };
    r.Run([&] {
        // 32768 bytes leave Save As enabled, and the 32769th byte greys it.
        ASSERT_TRUE(r.Feed(std::string(32768, 'x')));
        EXPECT_EQ(cbBytesRead, 32768);
        EXPECT_FALSE(saveAsGreyed());
        ASSERT_TRUE(r.Feed("y"));
        EXPECT_TRUE(saveAsGreyed());
        // The log now holds 40000 bytes, well past the limit, before it is cleared.
        ASSERT_TRUE(r.Feed(std::string(40000 - 32769, 'z')));

        // Clearing through WM_COMMAND empties the log, resets the byte count and enables Save As
        // again, all without asking.
        SendMessage(hwndMainWindow, WM_COMMAND, CM_EDITCLEAR, 0);
        EXPECT_EQ(ProgramRun::LogText(), "");
        EXPECT_EQ(cbBytesRead, 0);
        EXPECT_FALSE(saveAsGreyed());
        EXPECT_EQ(r.run.boxes.size(), 0u) << "no confirmation";
    });
}

TEST(Receive, PromptGivesTheCommandFieldTheKeyboard) {
    ReceiveRun r;
    r.Run([&] {
        TWindow commandWindow(nullptr, "Command");
        // An edit field in a separate window; the window owns the field.
        auto* field = new TEdit(&commandWindow, 101, "", 0, 0, 200, 20, 80, FALSE);
        ASSERT_TRUE(commandWindow.Create());
        commandWindow.Show(SW_SHOW);
        // hwndCommandEdit is the global the receive path moves focus to. Focus starts on the log
        // so that a move can be seen.
        hwndCommandEdit = field->HWindow;
        SetFocus(ProgramRun::Log().HWindow);

        ASSERT_TRUE(r.Feed("\r\nCMD:"));
        // An uppercase "CMD:" is not a prompt, so focus stays where it was.
        EXPECT_NE(GetFocus(), hwndCommandEdit);
        ASSERT_TRUE(r.Feed("\r\ncmd:"));
        // The focus change may arrive through the event loop, so the loop runs until it happens.
        EXPECT_TRUE(ProgramRun::RunUntil([] { return GetFocus() == hwndCommandEdit; }));
        // Cleared so that later tests do not find a window that Run has torn down.
        hwndCommandEdit = nullptr;
    });
}

TEST(Receive, WakeUpBringsTheWindowForwardUnlessADialogIsOpen) {
    ReceiveRun r;
    r.Run([&] {
        QWidget* mainWindow = WidgetFromHandle(hwndMainWindow)->window();
        TWindow other(nullptr, "Another program");
        ASSERT_TRUE(other.Create());
        other.Show(SW_SHOW);
        tncparms.corvelparms.WakeUp = 1;
        other.Widget()->activateWindow();
        ASSERT_TRUE(
            ProgramRun::RunUntil([&] { return QApplication::activeWindow() == other.Widget(); }));

        // With a sub-window counted as open, received text must not bring the main window forward.
        numSubWindowsOpen = 1;
        ASSERT_TRUE(r.Feed("while a dialog is open\r"));
        EXPECT_NE(QApplication::activeWindow(), mainWindow);

        numSubWindowsOpen = 0;
        ASSERT_TRUE(r.Feed("wake up\r"));
        EXPECT_TRUE(
            ProgramRun::RunUntil([&] { return QApplication::activeWindow() == mainWindow; }));
    });
}

TEST(Receive, LineErrorsAreLoggedInOrderAndAnOverrunIsCaptured) {
    ReceiveRun r;
    r.Run([&] {
        ASSERT_TRUE(r.Feed("before\r\n"));
        // 0xFFFF sets every error bit at once, so each known error writes its own line, in the
        // fixed order below.
        ReportLineErrors(ProgramRun::Log(), 0xFFFF);
        EXPECT_EQ(ProgramRun::LogText(), "before\r\n"
                                         "READCOMM ERROR; BREAK DETECTED\r\n"
                                         "READCOMM ERROR; CTS TIME OUT\r\n"
                                         "READCOMM ERROR; CE_DNS\r\n"
                                         "READCOMM ERROR; DSR TIME OUT\r\n"
                                         "READCOMM ERROR; HARDWARE FRAME ERROR\r\n"
                                         "READCOMM ERROR; CD_IOE\r\n"
                                         "READCOMM ERROR; CD_MODE\r\n"
                                         "READCOMM ERROR; CE_OOP\r\n"
                                         "READCOMM ERROR; UART HARDWARE OVERRUN\r\n"
                                         "READCOMM ERROR; CE_PTO\r\n"
                                         "READCOMM ERROR; RLSD TIME OUT\r\n"
                                         "READCOMM ERROR; RECEIVE QUEUE OVERFLOW\r\n"
                                         "READCOMM ERROR; PARITY ERROR\r\n"
                                         "READCOMM ERROR; CE_TXFULL\r\n");
        // Of all the error lines, only the overrun also goes to the capture file.
        EXPECT_EQ(r.Capture(), "before\r\nREADCOMM ERROR; UART HARDWARE OVERRUN\r\n");
    });
}

// One line names the device and the way back; no box holds up the event
// loop, and nothing more is tried on the dead line.
TEST(Receive, HangUpIsToldOnceAndEndsTheReceivePath) {
    ReceiveRun r;
    r.Run([&] {
        ASSERT_TRUE(r.Feed("last words\r"));
        // Closing the pseudo-terminal's master side hangs up the line the program reads through
        // the slave.
        r.run.tnc.closeMaster();
        const std::string report = "COM1: " + r.run.tnc.slavePath() +
                                   ": the line hung up. Tnc, RESTART opens it again once the "
                                   "device is back.\r\n";
        ASSERT_TRUE(ProgramRun::RunUntil([&] { return ProgramRun::LogText().ends_with(report); }));
        // gtest evaluates the streamed message only when the check fails, and then boxes holds a
        // first element to show.
        EXPECT_TRUE(r.run.boxes.empty()) << r.run.BoxTexts().front();
        EXPECT_EQ(ProgramRun::LogText(), "last words\r" + report);
        // The report goes to the log only, never to the capture file.
        EXPECT_EQ(r.Capture(), "last words\r") << "the capture file gets only what was received";
    });
}

} // namespace
