// The About box: the version it shows is the build's, it is counted as a
// sub-window while it is up, and OK closes it.
#include "app/globals.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

std::string VersionLine(QWidget* dialog) {
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->text().contains("Version"))
            return label->text().toStdString();
    return "<none>";
}

TEST(About, ShowsTheBuildsVersionAndOkClosesIt) {
    ProgramRun run;
    std::string version;
    int counted = -1;
    bool stayedOpen = true;
    run.Run("COM1", [&] {
        run.Wire();
        const std::string wire = run.UseDialog(CM_AboutVer, "900",
                                               {Look([&](QWidget* dialog) {
                                                    version = VersionLine(dialog);
                                                    counted = numSubWindowsOpen;
                                                }),
                                                Click(IDOK)},
                                               &stayedOpen);
        EXPECT_EQ(wire, "");
        EXPECT_EQ(numSubWindowsOpen, 0);
    });
    EXPECT_EQ(version, "Corvel/3.1 Version " CORVEL_VERSION);
    EXPECT_EQ(counted, 1);
    EXPECT_FALSE(stayedOpen);
}

} // namespace
