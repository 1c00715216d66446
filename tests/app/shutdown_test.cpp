// Ending the program: by the menu or by a signal, the TNC is told to hold its
// output (unless its maildrop is on), and the settings reach the profile.
#include "app/globals.h"
#include "app/main_window.h"
#include "harness/program_run.h"
#include "platform/owl/application.h"
#include "settings/parmdata.h"

#include <QWidget>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Reaches the Qt widget of the application's main window, so it only has something to return while
// the program is up, which means inside a whileRunning callback.
QWidget* MainWidget() {
    return GetApplicationObject()->MainWindow->Widget();
}

TEST(Shutdown, ExitSendsXoffAndSavesTheWindowPlace) {
    ProgramRun run;
    std::string atExit;
    int rc = run.Run("COM1", [&] {
        // Drains the start-up XON first, so the Wire(300) after Run returns only the bytes that
        // the exit itself sent.
        run.Wire();
        MainWidget()->setGeometry(123, 45, 640, 380);
        const TWindowAttr& attr = ProgramRun::Main()->Attr;
        // The new geometry reaches the window attributes through the event loop, so the test waits
        // for X and H to follow before it lets Run end the program and the profile be written.
        EXPECT_TRUE(ProgramRun::RunUntil([&] { return attr.X == 123 && attr.H == 380; }));
    });
    EXPECT_EQ(rc, 0);
    // With no Maildrop entry in the profile, the exit sends a single XOFF and nothing more.
    EXPECT_EQ(run.Wire(300), "\x13");
    EXPECT_EQ(run.ProfileEntry("MainAttrX"), "123");
    EXPECT_EQ(run.ProfileEntry("MainAttrY"), "45");
    EXPECT_EQ(run.ProfileEntry("MainAttrW"), "640");
    EXPECT_EQ(run.ProfileEntry("MainAttrH"), "380");
}

TEST(Shutdown, SavedPlaceIsUsedAtTheNextStart) {
    ProgramRun run;
    // Written before Run so that the start reads it; the main window must take exactly these four
    // values as its geometry.
    run.config.write("corvel31.ini",
                     "[Corvel31]\nMainAttrX=150\nMainAttrY=60\nMainAttrW=500\nMainAttrH=300\n");
    QRect geometry;
    run.Run("COM1", [&] { geometry = MainWidget()->geometry(); });
    EXPECT_EQ(geometry, QRect(150, 60, 500, 300));
}

TEST(Shutdown, MaildropOnExitsWithoutXoff) {
    ProgramRun run;
    run.config.write("corvel31.ini", "[Corvel31]\nMaildrop=1\n");
    run.Run("COM1", [&] { EXPECT_EQ(run.Wire(), "\x11"); });
    // With Maildrop=1 the wire stays silent after the start-up XON, and the exit adds nothing.
    EXPECT_EQ(run.Wire(300), "");
}

TEST(Shutdown, SigtermTakesTheNormalRoad) {
    ProgramRun run;
    bool stillRunning = true;
    int rc = run.Run("COM1,other.ini", [&] {
        run.Wire();
        // raise delivers SIGTERM to this very process; the wait that follows passes only if the
        // signal closes the main window the way Exit does.
        std::raise(SIGTERM);
        stillRunning = !ProgramRun::RunUntil(
            [] { return GetApplicationObject()->MainWindow->HWindow == nullptr; });
    });
    EXPECT_FALSE(stillRunning);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(run.Wire(300), "\x13");
    // The settings go to the profile named on the command line, and the default profile is never
    // created.
    EXPECT_TRUE(run.config.exists("other.ini"));
    EXPECT_FALSE(run.config.exists("corvel31.ini"));
}

TEST(Shutdown, SavingSwitchedOffWritesOnlyThatSwitch) {
    ProgramRun run;
    // The whole file is compared, CRLF endings included, so the callsign changed in memory below
    // must leave the profile byte for byte as it was.
    const std::string before = "[Corvel31]\r\nSaveSettings=0\r\nMyCall=N0CALL\r\n";
    run.config.write("corvel31.ini", before);
    run.Run("COM1", [&] { tncparms.callsigns.MyCall[0] = 'X'; });
    EXPECT_EQ(run.config.read("corvel31.ini"), before);
}

} // namespace
