// Connect/Upload through the whole program: the bytes the TNC receives for
// each compose text and packet length, the connect command and the list of
// stations, Abort, and a message longer than the transmit queue.
#include "compose_run.h"
#include "settings/parmdata.h"
#include "util/bounded_copy.h"

#include <QComboBox>
#include <QWidget>
#include <algorithm>
#include <poll.h>
#include <unistd.h>

namespace {

// Control ids in the Connect/Upload dialog that Type and Click act on: the station combo box and
// the three buttons.
constexpr int ID_COMBO = 177;
constexpr int ID_CONNECT = 160;
constexpr int ID_UPLOAD = 161;
constexpr int ID_ABORT = 162;

using UploadTest = ComposeRun;

std::string Repeat(char ch, size_t n) {
    return std::string(n, ch);
}

// For each case, the test sets Paclen, composes the text and clicks Upload. It then compares the
// bytes the TNC end got and the message boxes shown. CRLF becomes CR, each line ends in CR, and
// lines are split at Paclen less 3. Paclen 0 or above 256 gives 253. Paclen "255" with 253 b's
// gives 252, CR, then the last b. Paclen 3 and an empty text are refused with one box each, and
// nothing is sent.
TEST_F(UploadTest, WireForEachTextAndPacketLength) {
    const std::string a200 = Repeat('a', 200);
    struct Case {
        const char* paclen;
        std::string text;
        std::string wire;
        std::vector<std::string> boxes;
    } cases[] = {
        {"128", "HELLO", "HELLO\r/EX\r", {}},
        {"128", "A\r\n", "A\r\r/EX\r", {}},
        {"128", "X\r\nY", "X\rY\r/EX\r", {}},
        {"128", a200, Repeat('a', 125) + "\r" + Repeat('a', 75) + "\r/EX\r", {}},
        {"255", Repeat('b', 253), Repeat('b', 252) + "\rb\r/EX\r", {}},
        {"300", Repeat('c', 300), Repeat('c', 253) + "\r" + Repeat('c', 47) + "\r/EX\r", {}},
        {"0", Repeat('d', 254), Repeat('d', 253) + "\rd\r/EX\r", {}},
        {"5", "abc", "ab\rc\r/EX\r", {}},
        {"3",
         "HELLO",
         "",
         {"Unable to upload: Paclen 3 leaves no room for text in a packet. Set Paclen to 5 or more "
          "(0 means 256) and upload again."}},
        {"128", "", "", {"Unable to upload: No text to upload."}},
    };
    run.Run("COM1", [&] {
        // The single byte the program sends when the port opens must come first. Reading it here
        // keeps it out of the first case's wire.
        ASSERT_EQ(run.WireBytes(1), "\x11");
        OpenCompose();
        for (const Case& c : cases) {
            // Paclen is held as text in the TNC parameters and is written before composing, so
            // each upload reads this case's value.
            BoundedCopy(tncparms.packetformat.Paclen, c.paclen);
            Compose(c.text);
            // Cleared per case so that BoxTexts holds only the boxes this upload raised.
            run.boxes.clear();
            EXPECT_EQ(UseConnectUpload({Click(ID_UPLOAD)}), c.wire) << "Paclen " << c.paclen;
            EXPECT_EQ(run.BoxTexts(), c.boxes) << "Paclen " << c.paclen;
        }
    });
}

// Reads the items of the child combo box named "connectTo", in the order it shows them. The dialog
// is expected to have that child.
std::vector<std::string> ListOf(QWidget* dialog) {
    std::vector<std::string> list;
    auto* combo = dialog->findChild<QComboBox*>("connectTo");
    for (int i = 0; i < combo->count(); ++i)
        list.push_back(combo->itemText(i).toStdString());
    return list;
}

// Cases run in order against one growing list. "w1aw-05" goes out as "w1aw-5", and typing it again
// adds nothing. "W1AW-5" differs in case and is added. Leading spaces reach the wire, "C" plus
// four spaces, but not the list. SSID 99 raises one box and sends nothing. An empty entry sends
// nothing and raises no box.
TEST_F(UploadTest, ConnectSendsTheCheckedCallAndRemembersNewStations) {
    struct Case {
        std::string typed;
        std::string wire;
        std::vector<std::string> list; // as the dialog shows it, sorted
        size_t boxes;
    } cases[] = {
        {"w1aw-05", "C w1aw-5\r", {"w1aw-5"}, 0},
        {"w1aw-5", "C w1aw-5\r", {"w1aw-5"}, 0},
        {"W1AW-5", "C W1AW-5\r", {"w1aw-5", "W1AW-5"}, 0},
        {"   k1abc", "C    k1abc\r", {"k1abc", "w1aw-5", "W1AW-5"}, 0},
        {"W1AW-99", "", {"k1abc", "w1aw-5", "W1AW-5"}, 1},
        {"", "", {"k1abc", "w1aw-5", "W1AW-5"}, 0},
    };
    run.Run("COM1", [&] {
        // Reads off and drops what the program has sent since the port opened, so each case's wire
        // holds only its own bytes.
        run.Wire();
        OpenCompose();
        for (const Case& c : cases) {
            std::vector<std::string> shown;
            run.boxes.clear();
            const std::string wire =
                UseConnectUpload({Type(ID_COMBO, c.typed), Click(ID_CONNECT),
                                  Look([&](QWidget* dialog) { shown = ListOf(dialog); })});
            EXPECT_EQ(wire, c.wire) << c.typed;
            EXPECT_EQ(shown, c.list) << c.typed;
            EXPECT_EQ(run.boxes.size(), c.boxes) << c.typed;
        }
        // The stored list keeps the order the calls were added, unlike the sorted dialog.
        const auto& strings = tncparms.connectstrings;
        EXPECT_EQ(strings.numStrings, 3);
        EXPECT_STREQ(strings.Strings[0], "w1aw-5");
        EXPECT_STREQ(strings.Strings[1], "W1AW-5");
        EXPECT_STREQ(strings.Strings[2], "k1abc");
    });
    // Once Run returns, the list has been written to the profile with its count.
    const std::string profile = run.config.read("corvel31.ini");
    EXPECT_NE(profile.find("numStrings=3"), std::string::npos) << profile;
}

// The profile is preloaded with 30 stations. N0BBS is still connected to, but it is not added: the
// dialog shows 30 and the count stays 30.
TEST_F(UploadTest, AFullListStillConnectsButRemembersNoMore) {
    std::string strings = "[strings]\nnumStrings=30\n";
    for (int i = 0; i < 30; ++i)
        strings += "Strings" + std::to_string(i) + "=K" + std::to_string(i) + "AA\n";
    run.config.write("corvel31.ini", strings);
    run.Run("COM1", [&] {
        run.Wire();
        OpenCompose();
        size_t shown = 0;
        EXPECT_EQ(UseConnectUpload({Type(ID_COMBO, "N0BBS"), Click(ID_CONNECT),
                                    Look([&](QWidget* d) { shown = ListOf(d).size(); })}),
                  "C N0BBS\r");
        EXPECT_EQ(shown, 30u);
        EXPECT_EQ(tncparms.connectstrings.numStrings, 30);
    });
}

TEST_F(UploadTest, AbortSendsControlCAndTclearThenConverseAfterTheNotice) {
    std::string beforeNotice;
    // Runs while the notice box is up. It captures the 8 bytes sent so far: Control-C, TCLEAR and
    // CR. This proves they went out before the notice, and that "Converse\r" came only after it
    // was dismissed.
    run.answer = [&](const MessageBoxCall&) {
        beforeNotice = run.WireBytes(8);
        return IDOK;
    };
    run.Run("COM1", [&] {
        run.Wire();
        OpenCompose();
        EXPECT_EQ(UseConnectUpload({Click(ID_ABORT)}), "Converse\r");
    });
    EXPECT_EQ(beforeNotice, "\x03TCLEAR\r");
    EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"Notice: TCLEAR sent to tnc."});
}

// What the TNC end holds right now, without waiting.
std::string Waiting(int fd) {
    std::string out;
    char buf[4096];
    pollfd p{fd, POLLIN, 0};
    // With a zero timeout, poll reports only what is readable now. The loop reads until nothing is
    // left, or until read returns end or an error.
    while (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    return out;
}

// 60 KB: three times the transmit queue.
std::string LongMessage() {
    std::string text;
    // Lines grow by i % 90 x's, so their lengths vary. The loop stops after the first line that
    // brings the text to 60000 bytes or more, so the text always ends in CRLF.
    for (int i = 0; text.size() < 60000; ++i)
        text += "Line " + std::to_string(i) + " of a long message " + Repeat('x', i % 90) + "\r\n";
    return text;
}

// Each line with a CR, the empty one after the last line end too.
std::string WireOf(const std::string& message) {
    std::string wire;
    // When no CRLF is left, substr takes the rest. After a final CRLF that rest is empty, so
    // "A\r\n" gives "A\r\r/EX\r", as the first test expects.
    for (size_t at = 0, end = 0; end != std::string::npos; at = end + 2) {
        end = message.find("\r\n", at);
        wire += message.substr(at, end - at) + "\r";
    }
    return wire + "/EX\r";
}

// The Look callback plays the far end while the dialog is up. It drains the TNC end little by
// little. After 30000 bytes it sends a line back, and it checks that the log shows that line
// before the whole message has arrived.
TEST_F(UploadTest, AMessageLongerThanTheQueueGoesOutWholeWhileTheLogKeepsReceiving) {
    const std::string message = LongMessage();
    const std::string expected = WireOf(message);
    std::string wire;
    bool logShowedIt = false;
    run.Run("COM1", [&] {
        run.Wire();
        OpenCompose();
        Compose(message);
        UseConnectUpload({Click(ID_UPLOAD), Look([&](QWidget*) {
                              // The far end takes its time; midway it says something.
                              bool said = false;
                              ProgramRun::RunUntil(
                                  [&] {
                                      wire += Waiting(run.tnc.master());
                                      if (!said && wire.size() > 30000) {
                                          run.tnc.send("*** midway\r\n");
                                          said = true;
                                      }
                                      if (said && !logShowedIt)
                                          logShowedIt = ProgramRun::LogText().find("*** midway") !=
                                                            std::string::npos &&
                                                        wire.size() < expected.size();
                                      return wire.size() >= expected.size();
                                  },
                                  60000);
                          })});
    });
    EXPECT_EQ(wire.size(), expected.size());
    // mismatch finds the first differing byte, so a failure reports its offset and the 20 bytes of
    // wire from there.
    const auto diff = std::mismatch(wire.begin(), wire.end(), expected.begin(), expected.end());
    EXPECT_TRUE(wire == expected) << "every byte, in order, then /EX; first difference at "
                                  << (diff.first - wire.begin()) << ": "
                                  << wire.substr(diff.first - wire.begin(), 20);
    EXPECT_TRUE(logShowedIt) << "received text showed while the upload was going";
    EXPECT_TRUE(run.boxes.empty());
}

// Nothing reads the TNC end, so the upload fills the port and waits. Abort then comes while it
// waits. The message must be a clean prefix, cut short well before its end, then exactly the 17
// bytes of Control-C, TCLEAR, CR and "Converse\r", and no /EX.
TEST_F(UploadTest, AbortStopsAWaitingUploadAtOnceAndDropsWhatItQueued) {
    const std::string expected = WireOf(LongMessage());
    std::string wire;
    run.Run("COM1", [&] {
        run.Wire();
        OpenCompose();
        Compose(LongMessage());
        // Nobody reads: the upload waits for room, then is aborted.
        wire = UseConnectUpload({Click(ID_UPLOAD), Click(ID_ABORT)});
        ProgramRun::RunUntil([&] {
            wire += Waiting(run.tnc.master());
            // 18 is the 17 abort bytes plus at least one byte of the message.
            return wire.size() >= 18 && wire.ends_with("Converse\r");
        });
        // Picks up anything that arrives late, so a stray byte after the abort would show.
        wire += run.Wire(300, 200);
    });
    const size_t abort = wire.find("\x03TCLEAR\rConverse\r");
    ASSERT_NE(abort, std::string::npos);
    EXPECT_EQ(abort + 17, wire.size()) << "nothing of the message after the abort";
    EXPECT_LT(abort, 45000u) << "the rest of the message was dropped";
    EXPECT_EQ(wire.substr(0, abort), expected.substr(0, abort)) << "a clean front of the message";
    EXPECT_EQ(wire.find("/EX"), std::string::npos);
}

// With no port name, the upload raises a single error box and sends nothing more.
TEST_F(UploadTest, WithoutAPortTheUploadSaysSoOnceAndStops) {
    run.Run("", [&] {
        OpenCompose();
        Compose("HELLO\r\nWORLD");
        run.boxes.clear();
        UseConnectUpload({Click(ID_UPLOAD)});
    });
    EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{"WRITECOMM ERROR: CD_MODE"});
}

} // namespace
