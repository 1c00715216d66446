// Printing through CUPS when the system profile names no printer port: one
// plain-text job on the default destination of a real cupsd of the test's
// own, whose queue prints into a file exactly what the document holds.
#include "app/capture.h"
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "platform/owl/window.h"
#include "support/private_cupsd.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

constexpr char NoPrinterPort[] = "[windows]\ndevice=Text printer,raw\n";
constexpr char Title[] = "Corvel/3.1 received text";

std::string Status() {
    auto* label = ProgramRun::Main()->Widget()->findChild<QLabel*>("statusLine");
    return label ? label->text().toStdString() : "<no status line>";
}

// Text from the TNC, once the log shows it (the printer gets each chunk
// before the log does).
void Receive(ProgramRun& run, const std::string& text) {
    run.tnc.send(text);
    EXPECT_TRUE(ProgramRun::RunUntil([&] { return ProgramRun::LogText().ends_with(text); }))
        << text.size() << " bytes";
}

// Every byte a station may send, in the program's own chunks.
std::string ReceivedText() {
    std::string text = "W2JUP*>TESTER <UI>:\r\n\tcolumns\x0c\r\n";
    for (int c = 0x80; c <= 0xFF; ++c)
        text += static_cast<char>(c);
    return text + "\r\n";
}

bool JobEnds(const PrivateCupsd& cups) {
    return ProgramRun::RunUntil([&] {
        const auto jobs = cups.jobs();
        return !jobs.empty() && jobs.back().ended;
    });
}

TEST(CupsPrinting, ReceivedTextIsOneTextJobThatPrintsWhenPrintingStops) {
    PrivateCupsd cups;
    ProgramRun run;
    run.WriteSystemProfile("", NoPrinterPort);
    const std::string first = ReceivedText();
    const std::string second(3000, 'x');
    run.Run("COM1", [&] {
        ProgramRun::Command(CM_Print);
        EXPECT_EQ(run.BoxTexts(),
                  std::vector<std::string>{
                      "corvel-text: Printing enabled, to stop toggle Print menu item."});
        EXPECT_TRUE(ProgramRun::Checked(CM_Print));
        EXPECT_TRUE(ProgramRun::RunUntil([] {
            return Status().ends_with("Printing to corvel-text");
        })) << Status();
        Receive(run, first);
        Receive(run, second);
        ASSERT_EQ(cups.jobs().size(), 1u);
        EXPECT_FALSE(cups.jobs()[0].ended) << "the document is still being written";

        ProgramRun::Command(CM_Print);
        EXPECT_FALSE(ProgramRun::Checked(CM_Print));
        EXPECT_EQ(hPrintJob, 0);
        EXPECT_EQ(run.boxes.size(), 1u) << "no box when printing stops";
        ASSERT_TRUE(JobEnds(cups));
        Receive(run, "not printed\r\n");
    });
    const auto jobs = cups.jobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(jobs[0].completed);
    EXPECT_EQ(jobs[0].dest, PrivateCupsd::QueueName);
    EXPECT_EQ(jobs[0].title, Title);
    EXPECT_EQ(jobs[0].format, "text/plain");
    EXPECT_EQ(cups.printed(), first + second) << "every byte, as received";
}

TEST(CupsPrinting, ExitEndsTheJobSoThatItPrints) {
    PrivateCupsd cups;
    ProgramRun run;
    run.WriteSystemProfile("", "");
    run.Run("COM1", [&] {
        ProgramRun::Command(CM_Print);
        ASSERT_GT(hPrintJob, 0);
        Receive(run, "73 de W2JUP\r\n");
    });
    ASSERT_TRUE(JobEnds(cups));
    EXPECT_TRUE(cups.jobs().back().completed);
    EXPECT_EQ(cups.printed(), "73 de W2JUP\r\n");
}

// What stands in the way of starting a job is said with its reason, and
// printing stays off.
TEST(CupsPrinting, JobThatCannotStartIsSaidAndPrintingStaysOff) {
    enum class Server { Running, Gone, Held };
    struct Case {
        const char* name;
        PrivateCupsd::Queue queue;
        std::vector<std::string> tool; // run against the server before Print
        Server server;
        std::string box; // its start; the server's own words follow
    } cases[] = {
        {"no server",
         PrivateCupsd::Queue::Default,
         {},
         Server::Gone,
         "Print: Unable to print: cannot reach the print server (CUPS) at "},
        {"server answering nothing",
         PrivateCupsd::Queue::Default,
         {},
         Server::Held,
         "Print: Unable to print: the print server (CUPS) at "},
        {"no default destination",
         PrivateCupsd::Queue::None,
         {},
         Server::Running,
         "Print: Unable to print: the print server (CUPS) has no default destination"},
        {"queue rejecting jobs",
         PrivateCupsd::Queue::Default,
         {"cupsreject", PrivateCupsd::QueueName},
         Server::Running,
         "Print: Unable to print: the CUPS destination \"corvel-text\" refused the job: "},
    };
    for (const Case& c : cases) {
        PrivateCupsd cups(c.queue);
        if (!c.tool.empty()) {
            ASSERT_EQ(cups.Tool(c.tool), 0) << c.name;
        }
        if (c.server == Server::Gone)
            cups.Stop();
        if (c.server == Server::Held)
            cups.Pause();
        ProgramRun run;
        run.WriteSystemProfile("", NoPrinterPort);
        run.Run("COM1", [&] {
            ProgramRun::Command(CM_Print);
            EXPECT_FALSE(ProgramRun::Checked(CM_Print)) << c.name;
            EXPECT_EQ(hPrintJob, 0) << c.name;
        });
        cups.Resume();
        const auto boxes = run.BoxTexts();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_TRUE(boxes[0].starts_with(c.box)) << boxes[0];
        if (c.server != Server::Running) {
            EXPECT_NE(boxes[0].find(cups.socketPath()), std::string::npos) << boxes[0];
        } else {
            EXPECT_TRUE(cups.jobs().empty()) << c.name;
        }
    }
}

// A print server that goes away, or stops taking the text, ends printing
// with a box that says so; the program goes on receiving.
TEST(CupsPrinting, ServerThatStopsTakingTheJobEndsPrinting) {
    struct Case {
        const char* name;
        bool pause; // held stopped rather than ended
        std::string box;
    } cases[] = {
        // The job is sent anew on a new connection, which fails.
        {"server ended", false,
         "Printing stopped: Cannot print any more: cannot reach the print server (CUPS) at "},
        {"server stalled", true,
         "Printing stopped: Cannot print any more: the CUPS destination \"corvel-text\" took "
         "nothing more while over a megabyte of text waited for it."},
    };
    for (const Case& c : cases) {
        PrivateCupsd cups;
        ProgramRun run;
        run.WriteSystemProfile("", NoPrinterPort);
        run.Run("COM1", [&] {
            ProgramRun::Command(CM_Print);
            ASSERT_GT(hPrintJob, 0);
            Receive(run, "before\r\n");
            c.pause ? cups.Pause() : cups.Stop();
            for (int i = 0; i < 5000 && run.boxes.size() < 2 && !HasFailure(); ++i)
                Receive(run, std::to_string(i) + std::string(1000, 'y') + "\r\n");
            EXPECT_FALSE(ProgramRun::Checked(CM_Print)) << c.name;
            EXPECT_EQ(hPrintJob, 0) << c.name;
            Receive(run, "still receiving\r\n");
        });
        const auto boxes = run.BoxTexts();
        ASSERT_EQ(boxes.size(), 2u) << c.name;
        EXPECT_TRUE(boxes[1].starts_with(c.box)) << boxes[1];
    }
}

// cupsd drops a request that stays quiet longer than its Timeout (15
// minutes by default), as a Print left on over a quiet channel does: the
// job is then sent anew, all of it, and the unfinished one cancelled.
TEST(CupsPrinting, QuietChannelLongerThanTheServersTimeoutLosesNothing) {
    PrivateCupsd cups(PrivateCupsd::Queue::Default, 1);
    ProgramRun run;
    run.WriteSystemProfile("", NoPrinterPort);
    run.Run("COM1", [&] {
        ProgramRun::Command(CM_Print);
        ASSERT_GT(hPrintJob, 0);
        Receive(run, "before the quiet\r\n");
        // Time passing is the event here: the server's Timeout (checked about
        // once a second) must run out with nothing sent.
        ProgramRun::RunUntil([] { return false; }, 3000);
        Receive(run, "after it\r\n");
        ProgramRun::Command(CM_Print);
        EXPECT_EQ(hPrintJob, 0);
    });
    EXPECT_EQ(run.boxes.size(), 1u) << run.BoxTexts().back();
    ASSERT_TRUE(ProgramRun::RunUntil([&] {
        const auto jobs = cups.jobs();
        return jobs.size() == 2 && jobs[0].ended && jobs[1].ended;
    }));
    const auto jobs = cups.jobs();
    EXPECT_FALSE(jobs[0].completed) << "the dropped job is cancelled";
    EXPECT_TRUE(jobs[1].completed);
    EXPECT_EQ(cups.printed(), "before the quiet\r\nafter it\r\n");
}

// Print off waits for the server to confirm the end of the job, but not for
// ever: a server that answers nothing is given up on after ten seconds.
TEST(CupsPrinting, PrintOffGivesUpOnAServerThatAnswersNothing) {
    PrivateCupsd cups;
    ProgramRun run;
    run.WriteSystemProfile("", NoPrinterPort);
    run.Run("COM1", [&] {
        ProgramRun::Command(CM_Print);
        ASSERT_GT(hPrintJob, 0);
        Receive(run, "73\r\n");
        cups.Pause();
        ProgramRun::Command(CM_Print);
        EXPECT_FALSE(ProgramRun::Checked(CM_Print));
        EXPECT_EQ(hPrintJob, 0);
        cups.Resume();
        Receive(run, "still receiving\r\n");
    });
    const auto boxes = run.BoxTexts();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "Printing stopped: The print job could not be ended: the CUPS destination "
                        "\"corvel-text\" did not confirm the end of the job (Connection timed "
                        "out). It may not print.");
}
} // namespace
