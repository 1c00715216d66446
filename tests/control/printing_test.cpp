// Printing from the LogFile menu: the default printer's port from the system
// profile, switching printing on and off, and a port that cannot be opened.
#include "app/capture.h"
#include "app/globals.h"
#include "control_run.h"
#include "platform/comm/comm.h"
#include "settings/parmdata.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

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
    ControlRun run;
    for (const Case& c : cases) {
        run.WriteSystemProfile("", std::string("[windows]\n") + c.windows + "\n");
        std::snprintf(tncparms.corvelparms.DefPrinterPort,
                      sizeof tncparms.corvelparms.DefPrinterPort, "LPT3:");
        GetDefPrinterPort();
        EXPECT_STREQ(tncparms.corvelparms.DefPrinterPort, c.port) << c.windows;
    }
}

TEST(Printing, OnAndOffWithAPlainFileAsThePrinter) {
    ControlRun run;
    const std::string printer = run.config.root() + "/printer.out";
    run.WriteSystemProfile("LPT1=" + printer + "\n", "[windows]\ndevice=Text printer,raw,LPT1:\n");
    run.Run("COM1", [&] {
        EXPECT_FALSE(ControlRun::Checked(520));
        ControlRun::Command(520);
        EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{
                                      "LPT1:: Printing enabled, to stop toggle Print menu item."});
        EXPECT_TRUE(ControlRun::Checked(520));
        EXPECT_GE(idPrinter, 0);
        EXPECT_TRUE(std::filesystem::exists(printer));

        ControlRun::Command(520);
        EXPECT_FALSE(ControlRun::Checked(520));
        EXPECT_EQ(idPrinter, -1);
        EXPECT_EQ(run.boxes.size(), 1u) << "no box when printing stops";
        EXPECT_EQ(numSubWindowsOpen, 0);
    });
}

TEST(Printing, PortThatCannotBeOpenedIsSaidAndPrintingStaysOff) {
    struct Case {
        const char* devices;
        const char* windows;
        const char* box;
    } cases[] = {
        // Fewer than two commas: no port at all; the empty caption shows "Error".
        {"", "device=Text printer,raw\n", "Error: Unable to allocate printer port."},
        {"LPT2=/no/such/folder/printer.out\n", "device=Text printer,raw,LPT2:\n",
         "LPT2:: Unable to allocate printer port."},
    };
    for (const Case& c : cases) {
        ControlRun run;
        run.WriteSystemProfile(c.devices, std::string("[windows]\n") + c.windows);
        run.Run("COM1", [&] {
            ControlRun::Command(520);
            EXPECT_FALSE(ControlRun::Checked(520)) << c.windows;
            EXPECT_EQ(idPrinter, -1) << c.windows;
        });
        EXPECT_EQ(run.BoxTexts(), std::vector<std::string>{c.box});
    }
}

} // namespace
