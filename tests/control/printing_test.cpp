// Printing from the LogFile menu: the default printer's port from the system
// profile, switching printing on and off, and a port that cannot be opened.
#include "app/capture.h"
#include "app/globals.h"
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "platform/comm/comm.h"
#include "settings/parmdata.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Each case rewrites the [windows] section, presets DefPrinterPort to "LPT3:" and calls
// GetDefPrinterPort. Fewer than three comma fields must empty the port. Blanks around a field are
// dropped, so "HP LaserJet , HPPCL,COM2:" gives "COM2:". A ten-character port must leave the
// preset unchanged, while a nine-character one is copied.
TEST(PrinterPort, IsTheThirdFieldOfTheSystemsPrinterEntry) {
    struct Case {
        const char* windows; // the [windows] section's lines
        const char* port;    // DefPrinterPort afterwards, "LPT3:" before
    } cases[] = {
        {"device=Text printer,raw,LPT1:", "LPT1:"},
        {"device = HP LaserJet , HPPCL,COM2:", "COM2:"},
        {"device=Text printer,raw", ""},
        {"device=Text printer", ""},
        {"", ""},
        {"device=Printer,raw,1234567890", "LPT3:"},
        {"device=Printer,raw,123456789", "123456789"},
    };
    // One ProgramRun serves every case; each pass overwrites the profile, and the preset below
    // resets the port.
    ProgramRun run;
    for (const Case& c : cases) {
        run.WriteSystemProfile("", std::string("[windows]\n") + c.windows + "\n");
        // Only the too-long case expects this value to survive, so the preset shows whether
        // GetDefPrinterPort wrote the field at all.
        std::snprintf(tncparms.corvelparms.DefPrinterPort,
                      sizeof tncparms.corvelparms.DefPrinterPort, "LPT3:");
        GetDefPrinterPort();
        EXPECT_STREQ(tncparms.corvelparms.DefPrinterPort, c.port) << c.windows;
    }
}

// Text from the TNC, once the log shows it (the printer gets each chunk
// before the log does).
void Receive(ProgramRun& run, const std::string& text) {
    // Waiting for the log is enough: the printer is handed each chunk before the log shows it, so
    // the printer file is complete once this returns.
    run.tnc.send(text);
    EXPECT_TRUE(ProgramRun::RunUntil([&] { return ProgramRun::LogText().ends_with(text); }))
        << text.size() << " bytes";
}

TEST(Printing, PlainFileAsThePrinterGetsTheReceivedTextUnchanged) {
    ProgramRun run;
    const std::string printer = run.config.root() + "/printer.out";
    // The first argument maps LPT1 to a plain file under the config root; the second makes LPT1:
    // the default printer's port.
    run.WriteSystemProfile("LPT1=" + printer + "\n", "[windows]\ndevice=Text printer,raw,LPT1:\n");
    // The tab, the form feed and every byte from 0x80 to 0xFF make any translation, page layout or
    // added form feed show up in the byte-for-byte comparison.
    std::string text = "W2JUP*>TESTER <UI>:\r\n\tcolumns\x0c\r\n";
    for (int c = 0x80; c <= 0xFF; ++c)
        text += static_cast<char>(c);
    run.Run("COM1", [&] {
        EXPECT_FALSE(ProgramRun::Checked(CM_Print));
        ProgramRun::Command(CM_Print);
        EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{
                                      "LPT1:: Printing enabled, to stop toggle Print menu item."});
        EXPECT_TRUE(ProgramRun::Checked(CM_Print));
        EXPECT_GE(idPrinter, 0);
        Receive(run, text);
        EXPECT_EQ(ReadWholeFile(printer), text) << "no page layout, no form feeds added";

        // The second toggle closes the port: the handle goes back to -1 with no further box, and
        // text received afterwards leaves the file as it was.
        ProgramRun::Command(CM_Print);
        EXPECT_FALSE(ProgramRun::Checked(CM_Print));
        EXPECT_EQ(idPrinter, -1);
        EXPECT_EQ(run.boxes.size(), 1u) << "no box when printing stops";
        EXPECT_EQ(numSubWindowsOpen, 0);
        Receive(run, "not printed\r\n");
        EXPECT_EQ(ReadWholeFile(printer), text);
    });
}

// A printer that takes nothing more (the far end of a pseudo-terminal nobody
// reads): what it had taken stays printed, what waited for it is dropped.
TEST(Printing, SwitchingOffDropsOnlyWhatThePrinterHadNotTaken) {
    ProgramRun run;
    // Nobody reads the master side until the run is over, so its buffer fills and the program's
    // writes stop being taken.
    PtyPair printer;
    run.WriteSystemProfile("LPT1=" + printer.slavePath() + "\n",
                           "[windows]\ndevice=Text printer,raw,LPT1:\n");
    std::string received;
    run.Run("COM1", [&] {
        ProgramRun::Command(CM_Print);
        ASSERT_GE(idPrinter, 0);
        for (int i = 0; received.size() < 300000;) {
            std::string batch;
            for (int end = i + 100; i < end; ++i)
                batch += "line " + std::to_string(i) + std::string(60, '.') + "\r\n";
            received += batch;
            Receive(run, batch);
        }
        ProgramRun::Command(CM_Print);
        EXPECT_EQ(idPrinter, -1);
    });
    const std::string printed = printer.readAvailable(500, 100);
    EXPECT_GT(printed.size(), 0u);
    EXPECT_LT(printed.size(), received.size());
    // The printed bytes must be a prefix of what was received: nothing reordered and nothing
    // skipped before the point where it was dropped.
    EXPECT_EQ(printed, received.substr(0, printed.size())) << "taken in order, without gaps";
}

TEST(Printing, PortThatCannotBeOpenedIsSaidAndPrintingStaysOff) {
    struct Case {
        const char* devices;
        const char* windows;
        const char* box;
    } cases[] = {
        {"LPT2=/no/such/folder/printer.out\n", "device=Text printer,raw,LPT2:\n",
         "LPT2:: Unable to allocate printer port."},
    };
    // A fresh ProgramRun per case, so each starts with printing off and no boxes recorded.
    for (const Case& c : cases) {
        ProgramRun run;
        run.WriteSystemProfile(c.devices, std::string("[windows]\n") + c.windows);
        run.Run("COM1", [&] {
            ProgramRun::Command(CM_Print);
            EXPECT_FALSE(ProgramRun::Checked(CM_Print)) << c.windows;
            EXPECT_EQ(idPrinter, -1) << c.windows;
        });
        // The box text is the port name and ": " followed by the message, as the harness records
        // it.
        EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{c.box});
    }
}

} // namespace
