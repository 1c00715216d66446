/*
 * Runs the whole program on a pseudo-terminal and watches what it receives. The constructor points
 * COM1 at the terminal's slave end and LPT1 at an emptied printer file. Run opens the capture file
 * and the printer port before it hands control to the test body. Feed writes on the master end and
 * keeps the program running until the capture file has grown by everything fed. fed_ is never
 * reset, so each Feed waits for the running total of bytes, not just the latest chunk.
 */
#include "receive/receive_run.h"

#include "app/capture.h"
#include "app/main_window.h"
#include "link/receive_globals.h"
#include "platform/comm/comm.h"
#include "platform/files/files.h"
#include "platform/owl/application.h"
#include "settings/parmdata.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::size_t FileSize(const std::string& path) {
    struct stat st {};
    // A failed stat counts as size 0, so a capture file that is not there yet reads as empty and
    // Feed keeps waiting.
    return ::stat(path.c_str(), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
}

} // namespace

ReceiveRun::ReceiveRun(const std::string& ports) : run(ports) {
    capturePath = run.config.root() + "/capture.txt";
    printerPath = run.config.root() + "/printer.out";
    // Creates or empties the printer file, so Printer() returns only what this run printed.
    WriteWholeFile(printerPath, "");
    run.config.write("system.ini", "[devices]\nCOM1=" + run.tnc.slavePath() +
                                       "\nLPT1=" + printerPath + "\n[ports]\n" + ports + "\n");
}

void ReceiveRun::Run(const std::function<void()>& body) {
    // Resets the program's globals before the program starts, so nothing from an earlier run is
    // left in them.
    cbBytesRead = 0;
    LogFileHandle = 0;
    idPrinter = -1;
    run.Run("COM1", [&] {
        OFSTRUCT of{};
        LogFileHandle = static_cast<std::int16_t>(OpenFile(capturePath.c_str(), &of, OF_CREATE));
        ASSERT_GT(LogFileHandle, 0);
        tncparms.corvelparms.CaptureToDisk = 1;
        idPrinter = static_cast<std::int16_t>(OpenComm("LPT1", 0, 4096));
        ASSERT_GE(idPrinter, 0) << CommLastErrorText();
        ASSERT_EQ(run.Wire(100, 100), "\x11") << "the port opening's XON";
        body();
    });
}

// Writes as much as the line takes, letting the program read in between,
// so that any amount can be fed without a second thread.
bool ReceiveRun::Feed(const std::string& bytes) {
    std::size_t sent = 0;
    fed_ += bytes.size();
    const bool all = ProgramRun::RunUntil(
        [&] {
            // A write can be partial when the terminal's buffer is full; the loop then gives up
            // and lets RunUntil run the program. Because sent is captured by reference, the next
            // check carries on from where this one stopped.
            while (sent < bytes.size()) {
                const ssize_t n =
                    ::write(run.tnc.master(), bytes.data() + sent, bytes.size() - sent);
                if (n <= 0)
                    break;
                sent += static_cast<std::size_t>(n);
            }
            // For example, feeding 10 bytes and then 5 waits until the file holds 15.
            return sent == bytes.size() && FileSize(capturePath) >= fed_;
        },
        60000);
    EXPECT_TRUE(all) << "captured " << FileSize(capturePath) << " of " << fed_ << " bytes";
    return all;
}

std::string ReceiveRun::Capture() const {
    return ReadWholeFile(capturePath);
}

std::string ReceiveRun::Printer() const {
    return ReadWholeFile(printerPath);
}
