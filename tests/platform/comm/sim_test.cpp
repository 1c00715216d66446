// The "sim" device: the driver runs the simulator on a pseudo-terminal of its
// own. Small shell scripts stand in for tnc-sim through CORVEL_TNC_SIM.
#include "comm_fixture.h"
#include "util/control_chars.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Each test opens COM1 as the sim device with "--baud 9600". TearDown closes a port only while id
// is 0 or more, so tests that close it themselves set id to -1. It also removes CORVEL_TNC_SIM, so
// the script chosen by one test does not carry into the next.
class SimTest : public testing::Test {
protected:
    void SetUp() override { SetDevices(config, "COM1=sim --baud 9600\n"); }
    void TearDown() override {
        if (id >= 0)
            CloseComm(id);
        unsetenv("CORVEL_TNC_SIM");
    }

    // The stand-in notes its pid and arguments next to itself, then runs body.
    void useSimulator(const std::string& body) {
        std::string script = config.root() + "/tnc-sim";
        // The script writes args and pid to a .tmp file and then renames it with mv. A reader that
        // finds "args" or "pid" therefore sees the whole line, not a partly written one.
        WriteWholeFile(script,
                       "#!/bin/sh\n"
                       "dir=$(dirname \"$0\")\n"
                       "echo \"$@\" > \"$dir/args.tmp\" && mv \"$dir/args.tmp\" \"$dir/args\"\n"
                       "echo $$ > \"$dir/pid.tmp\" && mv \"$dir/pid.tmp\" \"$dir/pid\"\n" +
                           body + "\n");
        chmod(script.c_str(), 0755);
        // The overwrite flag 1 replaces any value set earlier in the process or inherited from the
        // environment.
        setenv("CORVEL_TNC_SIM", script.c_str(), 1);
    }

    // Waits for the stand-in to have started and returns its pid.
    pid_t simulatorPid() {
        std::string pidFile = config.root() + "/pid";
        // The event loop keeps running while it waits, so the driver can start the process. If the
        // file is empty or not a number, atoi gives 0, which callers reject with ASSERT_GT(pid,
        // 0).
        RunEventsUntil([&] { return access(pidFile.c_str(), F_OK) == 0; });
        return static_cast<pid_t>(std::atoi(ReadWholeFile(pidFile).c_str()));
    }

    std::string simulatorArgs() { return ReadWholeFile(config.root() + "/args"); }

    // Signal 0 checks that the process exists without sending anything, and ESRCH means there is
    // none. A finished child that has not been reaped still exists, so Gone is true only once it
    // has been reaped.
    static bool Gone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

    TempConfig config;
    int id = -1;
};

TEST_F(SimTest, XonXoffFromTheSimulatorHoldTheQueueAndNeverReachTheData) {
    // The stand-in echoes, so what the driver sends comes back as the TNC's.
    useSimulator("exec cat <\"$2\" >\"$2\" 2>/dev/null");
    id = OpenComm("COM1", 2048, 20480);
    ASSERT_GE(id, 0) << CommLastErrorText();
    DCB dcb;
    BuildCommDCB("COM1:9600,n,8,1,x", &dcb);
    // SetCommState is given the port through dcb.Id, so the opened id goes in after the mode
    // string is parsed.
    dcb.Id = static_cast<BYTE>(id);
    ASSERT_EQ(SetCommState(&dcb), 0);
    ReceiverWindow window(id);
    ASSERT_TRUE(EnableCommNotification(id, &window, 1, -1));

    // The XOFF comes back through cat, so the driver receives it as if the TNC had sent it.
    TransmitCommChar(id, XOFF);
    WriteComm(id, "a", 1); // proves the XOFF has come back: "a" goes out after it
    ASSERT_TRUE(RunEventsUntil([&] { return window.received() == "a"; }));
    WriteComm(id, "held", 4);
    COMSTAT stat{};
    GetCommError(id, &stat);
    EXPECT_EQ(stat.status, CSTF_XOFFHOLD) << "the TNC's XOFF holds the queue";
    EXPECT_EQ(stat.cbOutQue, 4u);
    // The echoed XOFF is not added to the window's data: only "a" has arrived.
    EXPECT_EQ(window.received(), "a");

    TransmitCommChar(id, XON); // overtakes the held queue, comes back as XON
    // Once the echoed XON arrives, the held "held" goes out, comes back and follows "a".
    EXPECT_TRUE(RunEventsUntil([&] { return window.received() == "aheld"; })) << window.received();
}

TEST_F(SimTest, SimulatorRunsOnTheLineAndIsGoneAfterClose) {
    useSimulator("exec cat <\"$2\" >\"$2\" 2>/dev/null");
    id = OpenComm("COM1", 2048, 20480);
    ASSERT_GE(id, 0) << CommLastErrorText();
    ReceiverWindow window(id);
    ASSERT_TRUE(EnableCommNotification(id, &window, 1, -1));
    WriteComm(id, "ping\r", 5);
    ASSERT_TRUE(RunEventsUntil([&] { return window.received() == "ping\r"; }));
    pid_t pid = simulatorPid();
    ASSERT_GT(pid, 0);

    std::string args = simulatorArgs();
    ASSERT_EQ(args.rfind("--line /dev/pts/", 0), 0u) << args;
    // Index 7 is just past "--line ", so this find gives the space after the path. The echo adds
    // the newline at the end.
    EXPECT_EQ(args.substr(args.find(' ', 7)), " --baud 9600\n");

    // XON/XOFF is the simulator's business, as it is a TNC's: never the pty's.
    DCB dcb;
    BuildCommDCB("COM1:9600,n,8,1,x", &dcb);
    dcb.Id = static_cast<BYTE>(id);
    ASSERT_EQ(SetCommState(&dcb), 0);
    // For "--line /dev/pts/5 --baud 9600\n" the space is at 17, so the path is the 10 bytes
    // "/dev/pts/5".
    std::string line = args.substr(7, args.find(' ', 7) - 7);
    // O_NOCTTY keeps the test from taking the pty as its controlling terminal. Its flags are read
    // after SetCommState has asked for XON/XOFF.
    int fd = ::open(line.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    ASSERT_EQ(tcgetattr(fd, &tio), 0);
    ::close(fd);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF), 0u);

    EXPECT_EQ(CloseComm(id), 0);
    id = -1;
    // Checking right after CloseComm means the close must end and reap the process before it
    // returns.
    EXPECT_TRUE(Gone(pid));
}

TEST_F(SimTest, SimulatorThatIgnoresTermIsKilled) {
    // Ignored signals stay ignored across exec, so sleep ignores TERM and HUP too. CloseComm must
    // still get rid of the process before it returns.
    useSimulator("trap '' TERM HUP\nexec sleep 60");
    id = OpenComm("COM1", 2048, 20480);
    ASSERT_GE(id, 0) << CommLastErrorText();
    pid_t pid = simulatorPid();
    ASSERT_GT(pid, 0);
    CloseComm(id);
    id = -1;
    EXPECT_TRUE(Gone(pid));
}

TEST_F(SimTest, SimulatorThatEndsIsAHangUp) {
    useSimulator("exit 3");
    id = OpenComm("COM1", 2048, 20480);
    ASSERT_GE(id, 0) << CommLastErrorText();
    ReceiverWindow window(id);
    ASSERT_TRUE(EnableCommNotification(id, &window, 1, -1));
    pid_t pid = simulatorPid();
    ASSERT_TRUE(RunEventsUntil([&] { return window.readErrors > 0; }));
    EXPECT_EQ(window.reenabled.back(), FALSE) << "no notification can come any more";
    EXPECT_EQ(window.readErrors, 1);
    EXPECT_EQ(window.errorFlags, std::vector<int>{CE_IOE});
    // waitpid gives -1 when the pid is no longer a child that can be waited for.
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << "the driver has reaped it";
}

TEST_F(SimTest, MissingSimulatorIsAClearError) {
    setenv("CORVEL_TNC_SIM", (config.root() + "/no-such-sim").c_str(), 1);
    // A path to a file that is not there makes OpenComm return IE_HARDWARE. The error text names
    // the variable so the user knows what to set.
    EXPECT_EQ(OpenComm("COM1", 2048, 20480), IE_HARDWARE);
    EXPECT_NE(std::string(CommLastErrorText()).find("CORVEL_TNC_SIM"), std::string::npos)
        << CommLastErrorText();
}

} // namespace
