// A USB serial adapter pulled out mid-stream and plugged in again: COM1 is a
// link in the temporary folder standing for /dev/serial/by-id/..., leading to
// a pseudo-terminal whose far end the test closes (the hang-up) and then to a
// new one, as the adapter comes back under another ttyUSBn.
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "link/comport_globals.h"
#include "support/idle_cpu.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <poll.h>
#include <regex>
#include <unistd.h>

namespace {

const std::regex Daytime("DAYTIME \\d\\d \\d\\d \\d\\d \\d\\d \\d\\d\r\n");
const std::string Back = ". Tnc, RESTART opens it again once the device is back.\r\n";
constexpr UINT TncOnlyCommands[] = {CM_SuspendTncOutput, CM_EnableTncOutput, CM_ResetTnc,
                                    CM_AutobaudTnc};
// The dialogs that send the TNC its parameters and keep them as sent.
constexpr UINT SettingsDialogs[] = {CM_CALLSIGNS,    CM_MONITOR, CM_TIMING,
                                    CM_PACKETFORMAT, CM_Link,    CM_Display,
                                    CM_Digipeater,   CM_Mailbox, CM_Communications};

std::string Status() {
    auto* label = ProgramRun::Main()->Widget()->findChild<QLabel*>("statusLine");
    return label ? label->text().toStdString() : "<no status line>";
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

bool LogHas(const std::string& part) {
    return ProgramRun::RunUntil(
        [&] { return ProgramRun::LogText().find(part) != std::string::npos; }, 3000);
}

// Exactly n bytes from the far end of a pty, the program running meanwhile.
std::string FarEndReads(const PtyPair& line, size_t n) {
    std::string out;
    ProgramRun::RunUntil(
        [&] {
            char buf[256];
            pollfd p{line.master(), POLLIN, 0};
            while (out.size() < n && poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
                const ssize_t got =
                    ::read(line.master(), buf, std::min(sizeof buf, n - out.size()));
                if (got <= 0)
                    break;
                out.append(buf, static_cast<size_t>(got));
            }
            return out.size() >= n;
        },
        3000);
    return out;
}

// The TNC on the link is there, or the adapter is out.
class Unplug : public testing::Test {
protected:
    Unplug() {
        link = run.config.root() + "/usb-AEA_PK-88_TNC-if00-port0";
        pointLinkAt(run.tnc.slavePath());
        run.config.write("system.ini",
                         "[devices]\nCOM1=" + link + "\n[ports]\nCOM1:=9600,n,8,1,x\n");
    }

    void pointLinkAt(const std::string& device) {
        ::unlink(link.c_str());
        ASSERT_EQ(symlink(device.c_str(), link.c_str()), 0);
    }

    // Receives a line, then the far end goes: the report is in the log.
    void pullOut() {
        ASSERT_EQ(run.WireBytes(1), "\x11");
        run.tnc.send("hello\r");
        ASSERT_TRUE(LogHas("hello\r"));
        run.tnc.closeMaster();
        ASSERT_TRUE(LogHas(Back));
    }

    // RESTART with the adapter back on the link: XON from the opening, the
    // restart's own XON and the clock reach the new line, and what the TNC
    // says there reaches the log.
    void restartOnReturn() {
        pointLinkAt(returned.slavePath());
        ProgramRun::Command(CM_RestartTnc);
        const std::string wire = FarEndReads(returned, 26);
        ASSERT_EQ(wire.substr(0, 2), "\x11\x11") << wire;
        EXPECT_TRUE(std::regex_match(wire.substr(2), Daytime)) << wire;
        returned.send("again\r");
        EXPECT_TRUE(LogHas("again\r"));
        EXPECT_NE(Status().find(" \xE2\x86\x92 " + link + "   \xC2\xB7   9600 8N1"),
                  std::string::npos)
            << Status();
        for (UINT id : TncOnlyCommands)
            EXPECT_FALSE(ProgramRun::Grayed(id)) << id;
    }

    ProgramRun run;
    PtyPair returned; // the adapter plugged in again
    std::string link;
};

TEST_F(Unplug, TheHangUpIsToldOnceTheProgramIdlesAndRestartAttachesThroughTheLink) {
    run.Run("COM1", [&] {
        pullOut();
        const double cpu = CpuSecondsWhileEventsRun(1000);
        RecordProperty("cpu_seconds_in_the_second_after_the_hang_up", std::to_string(cpu));
        EXPECT_LT(cpu, 0.2) << "the dead line keeps the program busy";

        const std::string report =
            "COM1: " + link + " (" + run.tnc.slavePath() + "): the line hung up" + Back;
        EXPECT_EQ(ProgramRun::LogText(), "hello\r" + report) << "one line, naming the device";
        EXPECT_TRUE(run.boxes.empty()) << run.BoxTexts().front();
        EXPECT_NE(Status().find(": the line is gone (hung up or unplugged)"), std::string::npos)
            << Status();
        for (UINT id : TncOnlyCommands)
            EXPECT_TRUE(ProgramRun::Grayed(id)) << id;
        EXPECT_FALSE(ProgramRun::Grayed(CM_RestartTnc)) << "the way back";

        // Scrolling still scrolls; the TNC it would hold is not there.
        ProgramRun::Command(CM_Scrollup);
        ProgramRun::Command(CM_Scrolldown);
        EXPECT_EQ(Count(ProgramRun::LogText(), Back), 1u);
        EXPECT_TRUE(run.boxes.empty());

        restartOnReturn();
        EXPECT_TRUE(run.boxes.empty()) << "nothing to restart on a dead line: no box";
    });
}

TEST_F(Unplug, RestartWhileTheDeviceIsMissingSaysSoOnceAndALaterOneAttaches) {
    run.Run("COM1", [&] {
        pullOut();
        pointLinkAt(run.config.root() + "/ttyUSB0-gone");
        ProgramRun::Command(CM_RestartTnc);

        EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"OpenComm Error: HARDWARE NOT PRESENT"});
        const std::string log = ProgramRun::LogText();
        EXPECT_EQ(Count(log, "Cannot open COM1: " + link +
                                 ": No such file or directory — is it plugged in?"),
                  1u)
            << log;
        EXPECT_LT(idCommDev, 0);
        EXPECT_NE(Status().find("COM1 \xE2\x86\x92 " + link + ": not open"), std::string::npos)
            << Status();
        for (UINT id : TncOnlyCommands)
            EXPECT_TRUE(ProgramRun::Grayed(id)) << id;

        // Still usable, and quiet: no more boxes, nothing busy.
        ProgramRun::Command(CM_Scrollup);
        ProgramRun::Command(CM_Scrolldown);
        const double cpu = CpuSecondsWhileEventsRun(1000);
        RecordProperty("cpu_seconds_in_the_second_after_the_failed_restart", std::to_string(cpu));
        EXPECT_LT(cpu, 0.2);
        EXPECT_EQ(run.boxes.size(), 1u);

        restartOnReturn();
        EXPECT_GE(idCommDev, 0);
        EXPECT_EQ(run.boxes.size(), 1u);
    });
}

// With no line a settings dialog would keep as sent what the TNC never got:
// each says why it does not open instead, and opens again once the line is
// back.
TEST_F(Unplug, TheSettingsDialogsWaitForTheLine) {
    run.Run("COM1", [&] {
        pullOut();
        for (UINT id : SettingsDialogs) {
            run.boxes.clear();
            QWidget* opened = nullptr;
            bool looked = false;
            QTimer::singleShot(0, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->isVisible() && qobject_cast<QDialog*>(w)) {
                        opened = w;
                        w->close();
                    }
                looked = true;
            });
            ProgramRun::Command(id);
            ProgramRun::RunUntil([&] { return looked; });
            EXPECT_EQ(opened, nullptr) << id;
            EXPECT_EQ(run.BoxTexts(),
                      std::vector<std::string>{
                          "No line to the TNC: COM1 is not open, so the TNC cannot take new "
                          "settings now. Tnc, RESTART opens it again once the device is back."})
                << id;
        }

        pointLinkAt(returned.slavePath());
        ProgramRun::Command(CM_RestartTnc);
        run.boxes.clear();
        bool stayedOpen = false;
        run.UseDialog(CM_TIMING, "TIMINGDLG", {}, &stayedOpen);
        EXPECT_TRUE(stayedOpen) << "the timing dialog opens once the line is back";
        EXPECT_TRUE(run.boxes.empty());
    });
}

} // namespace
