// The program on the air: COM1 is tnc-sim in front of one direwolf station,
// and a small BBS is on the other, 1200-baud AFSK between them. The user
// connects from the compose window, types a command, uploads a message and
// disconnects, all through the program.
#include "agw_bbs.h"
#include "support/command_output.h"
#include "support/direwolf_pair.h"
#include "upload/compose_run.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int RadioMs = 60000; // a few frames with their retries; 4 KB is about 30 s of air

// About 4 KB of text, each line numbered so that a loss or a swap shows.
std::vector<std::string> MessageLines() {
    std::vector<std::string> lines;
    for (std::size_t size = 0, n = 1; size < 4096; ++n) {
        lines.push_back("Line " + std::to_string(n) + " of the test message, " +
                        std::string(n % 50, 'x') + " end");
        size += lines.back().size() + 2;
    }
    return lines;
}

// Where two line lists part, for a failure message that fits on a screen.
std::string FirstDifference(const std::vector<std::string>& got,
                            const std::vector<std::string>& want) {
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        ++i;
    auto at = [&](const std::vector<std::string>& lines) {
        return i < lines.size() ? "\"" + lines[i] + "\"" : std::string("(ended)");
    };
    return "line " + std::to_string(i + 1) + " of " + std::to_string(want.size()) + ": got " +
           at(got) + ", sent " + at(want);
}

// As the compose window keeps it: lines parted by CR LF, none after the last.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\r\n") + line;
    return text;
}

class OnTheAir : public ComposeRun {
protected:
    OnTheAir() {
        run.config.write("system.ini", "[devices]\nCOM1=sim --monitor-interval 0 --state " + state +
                                           " --agw localhost:" + std::to_string(pair.a.agwPort) +
                                           "\n[ports]\nCOM1:=9600,n,8,1,x\n");
    }
    static bool LogShows(const std::string& text, int timeoutMs = RadioMs) {
        return ProgramRun::RunUntil(
            [&] { return ProgramRun::LogText().find(text) != std::string::npos; }, timeoutMs);
    }
    // Sends one line from the command line, as typed there and Send pressed.
    void TypeLine(const std::string& line) {
        run.UseDialog(CM_CommandLine, "COMMANDLINEDLG", {Type(710, line), Click(707)});
    }
    std::string TncHolds(const std::string& name) const {
        return CommandOutput(std::string(TNC_SIM_PATH) + " --state " + state + " --get " + name);
    }

    const std::string state = run.config.path("tnc-sim.state");
    DirewolfPair pair{"N0AAA", "N0BBB"};
    AgwBbs bbs{pair.b.agwPort, "N0BBB"};
};

TEST_F(OnTheAir, ConnectCommandUploadAndDisconnectThroughDirewolf) {
    const std::vector<std::string> message = MessageLines();
    WriteWholeFile(work + "/Msg.txt", Joined(message));
    run.Run("COM1", [&] {
        ASSERT_TRUE(LogShows("AEA PK-88", 10000)) << ProgramRun::LogText();
        TypeLine("MYCALL N0AAA");
        ASSERT_TRUE(ProgramRun::RunUntil([&] { return TncHolds("MYCALL") == "N0AAA\n"; }));
        OpenCompose();
        UseConnectUpload({Type(177, "N0BBB"), Click(160), Look([&](QWidget*) {
                              EXPECT_TRUE(LogShows("*** CONNECTED to N0BBB")) << pair.Output();
                              EXPECT_TRUE(LogShows("N0BBB BBS >"));
                              EXPECT_EQ(bbs.Caller(), "N0AAA");
                          })});

        TypeLine("S N0AAA");
        EXPECT_TRUE(LogShows(AgwBbs::AskForText)) << pair.Output();
        EXPECT_EQ(bbs.Commands(), std::vector<std::string>{"S N0AAA"});

        UseConnectUpload({Click(161), Look([&](QWidget*) {
                              EXPECT_TRUE(LogShows("Msg 1 stored", 90000)) << pair.Output();
                          })});
        ASSERT_TRUE(bbs.Message());
        EXPECT_TRUE(*bbs.Message() == message) << FirstDifference(*bbs.Message(), message);

        run.UseDialog(CM_CommandLine, "COMMANDLINEDLG", {Click(709)}); // control-C
        TypeLine("D");
        EXPECT_TRUE(LogShows("*** DISCONNECTED: N0BBB")) << pair.Output();
        EXPECT_TRUE(ProgramRun::RunUntil([&] { return bbs.Disconnected(); }, RadioMs));
    });
    EXPECT_TRUE(run.boxes.empty()) << run.BoxTexts().front();
}

// A port of this machine that refuses connections for as long as it is held,
// bound but not listening, until an engine "starts" on it.
class ClosedPort {
public:
    ClosedPort() : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(fd_, reinterpret_cast<sockaddr*>(&address), size);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~ClosedPort() { close(fd_); }
    void Listen() { listen(fd_, 1); }
    int port = 0;

private:
    int fd_;
};

// What the README promises a station whose direwolf is not running.
TEST(EngineNotRunning, TheLogNamesTheEngineAConnectEndsDisconnectedAndItsStartIsTold) {
    ClosedPort engine;
    ProgramRun run;
    const std::string where = "localhost:" + std::to_string(engine.port);
    run.config.write("system.ini",
                     "[devices]\nCOM1=sim --monitor-interval 0 --agw-retry 200 --agw " + where +
                         "\n[ports]\nCOM1:=9600,n,8,1,x\n");
    auto logShows = [](const std::string& text) {
        return ProgramRun::RunUntil(
            [&] { return ProgramRun::LogText().find(text) != std::string::npos; });
    };
    run.Run("COM1", [&] {
        const std::string line =
            "*** AGW engine at " + where + " not reachable: Connection refused";
        EXPECT_TRUE(logShows(line)) << ProgramRun::LogText();
        run.UseDialog(CM_CommandLine, "COMMANDLINEDLG", {Type(710, "C N0BBB"), Click(707)});
        EXPECT_TRUE(logShows("*** DISCONNECTED: N0BBB")) << ProgramRun::LogText();
        engine.Listen();
        EXPECT_TRUE(logShows("*** AGW engine at " + where + " is back")) << ProgramRun::LogText();
    });
    EXPECT_TRUE(run.boxes.empty()) << run.BoxTexts().front();
}

} // namespace
