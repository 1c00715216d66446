// Fonts: the chooser's choice reaches the log and an open compose editor, is
// saved, and applied at the next start. The diagnostics: their exact lines
// in the log and their boxes.
#include "app/globals.h"
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "harness/program_run.h"
#include "link/receive_globals.h"
#include "platform/font/font.h"
#include "settings/parmdata.h"
#include "upload/download_window.h"
#include "util/bounded_copy.h"

#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Answers the font chooser with a face and a size, or cancels it; keeps
// what it was asked with.
class ChooserAnswer {
public:
    // Replaces the font chooser for this object's lifetime. The handler records the flags and face
    // the program opened it with before answering, so a test can check how the chooser was asked
    // even when the answer is Cancel.
    ChooserAnswer() {
        SetChooseFontHandler([this](CHOOSEFONT& cf) {
            askedFlags.push_back(cf.Flags);
            askedFace.push_back(cf.lpLogFont->lfFaceName);
            // Returning FALSE is the chooser's Cancel, and the program's LOGFONT is left as it
            // was.
            if (face.empty())
                return FALSE;
            *cf.lpLogFont = LOGFONT{};
            // A negative height is a character height in pixels: -17 is why the log's pixelSize is
            // expected to be 17.
            cf.lpLogFont->lfHeight = -17;
            cf.lpLogFont->lfWeight = FW_BOLD;
            BoundedCopy(cf.lpLogFont->lfFaceName, face.c_str());
            return TRUE;
        });
    }
    // The handler captures this, so it is removed before the object goes away, and the copy
    // operations are deleted so that no second object owns the same handler.
    ~ChooserAnswer() { SetChooseFontHandler({}); }
    ChooserAnswer(const ChooserAnswer&) = delete;
    ChooserAnswer& operator=(const ChooserAnswer&) = delete;

    std::string face; // empty: Cancel
    std::vector<DWORD> askedFlags;
    std::vector<std::string> askedFace;
};

// The main window's editor widget is the log, so its font is the log's font.
QFont LogFont() {
    return ProgramRun::Main()->Editor->Widget()->font();
}

class FontsTest : public ::testing::Test {
protected:
    // The working folder is the temporary config folder for the test, so relative paths the
    // program uses land there; the destructor returns to the old folder.
    FontsTest() : oldCwd_(std::filesystem::current_path()) {
        std::filesystem::current_path(run.config.root());
    }
    ~FontsTest() override { std::filesystem::current_path(oldCwd_); }

    ProgramRun run;
    // Declared after run, so the chooser's handler is removed before run restores the box and beep
    // handlers.
    ChooserAnswer chooser;

private:
    std::filesystem::path oldCwd_;
};

TEST_F(FontsTest, AChosenFontReachesLogAndComposeEditorAndTheNextStart) {
    WriteWholeFile(run.config.root() + "/Msg.txt", "");
    chooser.face = "Corvel Test Mono";
    run.Run("COM1", [&] {
        // The compose editor is opened before Fonts, so the change must reach an editor that is
        // already open.
        ProgramRun::Command(CM_EditDownload);
        ProgramRun::Command(CM_Fonts);
        EXPECT_EQ(LogFont().family(), "Corvel Test Mono");
        EXPECT_EQ(LogFont().pixelSize(), 17);
        EXPECT_EQ(DownLoadWindow->Editor->Widget()->font().family(), "Corvel Test Mono");
        EXPECT_EQ(numSubWindowsOpen, 1) << "the chooser is counted only while it is up";
    });
    // One call, without CF_INITTOLOGFONTSTRUCT, because no font had been saved before this run.
    EXPECT_EQ(chooser.askedFlags, std::vector<DWORD>{CF_SCREENFONTS | CF_FORCEFONTEXIST});
    EXPECT_EQ(run.ProfileEntry("FontSaved"), "1");
    EXPECT_NE(run.config.read("corvel31.ini").find("lfFaceName=Corvel Test Mono"),
              std::string::npos);

    // The next start: the log and a new compose editor in the saved font, and
    // the chooser opens on it.
    chooser.face.clear();
    // A new ProgramRun gets a config folder of its own; copying corvel31.ini carries the saved
    // font into it. The chooser stays installed, now answering Cancel.
    ProgramRun again;
    again.config.write("corvel31.ini", run.config.read("corvel31.ini"));
    again.Run("COM1", [&] {
        EXPECT_EQ(LogFont().family(), "Corvel Test Mono");
        ProgramRun::Command(CM_EditDownload);
        EXPECT_EQ(DownLoadWindow->Editor->Widget()->font().family(), "Corvel Test Mono");
        ProgramRun::Command(CM_Fonts);
        EXPECT_EQ(LogFont().family(), "Corvel Test Mono") << "Cancel changes nothing";
    });
    // The recorded calls accumulate across both runs, so index 1 is the second run's call, which
    // opens on the saved face.
    ASSERT_EQ(chooser.askedFlags.size(), 2u);
    EXPECT_EQ(chooser.askedFlags[1], CF_SCREENFONTS | CF_FORCEFONTEXIST | CF_INITTOLOGFONTSTRUCT);
    EXPECT_EQ(chooser.askedFace[1], "Corvel Test Mono");
}

TEST_F(FontsTest, CancelKeepsTheFontUnsaved) {
    run.Run("COM1", [&] {
        const QFont before = LogFont();
        ProgramRun::Command(CM_Fonts);
        EXPECT_EQ(LogFont(), before);
    });
    // Cancel leaves FontSaved at 0, where an accepted choice sets it to 1.
    EXPECT_EQ(run.ProfileEntry("FontSaved"), "0");
}

TEST(Diagnostics, DebugFontInsertsTheLogFontsFields) {
    ProgramRun run;
    run.Run("COM1", [&] {
        // Wire pumps events and reads the line until it goes quiet, so the start-up exchange is
        // over before the command writes to the log.
        run.Wire();
        LOGFONT& lf = tncparms.logfont;
        lf = LOGFONT{};
        lf.lfHeight = -13;
        lf.lfWidth = 7;
        lf.lfEscapement = 0;
        lf.lfOrientation = 900; // not shown
        lf.lfWeight = 700;
        lf.lfItalic = 1;
        lf.lfUnderline = 1; // not shown
        lf.lfCharSet = 255;
        lf.lfOutPrecision = 3;
        lf.lfClipPrecision = 2;
        lf.lfQuality = 1;
        lf.lfPitchAndFamily = 49;
        BoundedCopy(lf.lfFaceName, "Courier");
        ProgramRun::Command(CM_DebugFont);
        EXPECT_EQ(ProgramRun::LogText(), "lfHeight=-13\r\nlfWidth=7\r\nlfEscapement=0\r\n"
                                         "lfWeight=700\r\nlfItalic=1\r\nlfCharSet=255\r\n"
                                         "lfOutPrecision=3\r\nlfClipPrecision=2\r\n"
                                         "lfQuality=1\r\nlfPitchAndFamily=49\r\n"
                                         "lfFaceName=Courier\r\n");
    });
}

TEST(Diagnostics, DebugPortInsertsTheLineSettings) {
    ProgramRun run;
    run.Run("COM1", [&] {
        run.Wire();
        ProgramRun::Command(CM_DebugPort);
        // The log then holds only this command's lines; XonChar 17 and XoffChar 19 are the ASCII
        // DC1 and DC3 codes.
        EXPECT_EQ(ProgramRun::LogText(), "Id=0\r\nBaudRate=9600\r\nByteSize=8\r\nParity=0\r\n"
                                         "StopBits=0\r\nfOutX=1\r\nfInX =1\r\nfParity=0\r\n"
                                         "fDtrflow=0\r\nfRtsflow=0\r\nXonLim=0\r\nXoffLim=0\r\n"
                                         "XonChar=17\r\nXoffChar=19\r\nsubWindows=0\r\n"
                                         "Wakeup=0\r\n");
    });
}

// Each start in a process of its own: the settings record outlives a run.
std::vector<std::string> DebugEnvBoxes(const std::string& ports, const std::string& commandLine) {
    // The ports text becomes the [ports] section of this run's system.ini.
    ProgramRun run(ports);
    run.Run(commandLine, [&] {
        run.Wire();
        // Boxes from the start are dropped, so only the command's boxes are compared.
        run.boxes.clear();
        ProgramRun::Command(CM_DebugEnviron);
    });
    return run.BoxTexts();
}

TEST(Diagnostics, DebugEnvShowsThePortSettingsAndTheStart) {
    // "COM1,,T" gives the port, an empty profile (so the default corvel31.ini) and the action T;
    // the trailing x of the port settings becomes "x flow".
    EXPECT_EQ(DebugEnvBoxes("COM1:=9600,n,8,1,x", "COM1,,T"),
              (std::vector<std::string>{"ENVIRONMENT: 9600,n,8,1", "FLOW: x flow",
                                        "INI FILE: corvel31.ini", "TNC INI TYPE: T"}));
}

TEST(Diagnostics, DebugEnvWithoutAFlowLetterSaysNullFlow) {
    // Here the settings stop after the stop bits, the profile is my.ini and no action is given, so
    // the action shows empty.
    EXPECT_EQ(DebugEnvBoxes("COM1:=4800,e,7,1", "COM1,my.ini"),
              (std::vector<std::string>{"ENVIRONMENT: 4800,e,7,1", "FLOW: null flow",
                                        "INI FILE: my.ini", "TNC INI TYPE: "}));
}

TEST(Diagnostics, DebugSizeShowsTheCountAndTheLogsBlock) {
    ProgramRun run;
    run.Run("COM1", [&] {
        run.Wire();
        // In bites the line takes while the program reads; short of what
        // fills the log, whose trimming takes its cut off the count.
        for (int sent = 6000; sent <= 30000; sent += 6000) {
            run.tnc.send(std::string(6000, 'x'));
            ASSERT_TRUE(ProgramRun::RunUntil([&] { return cbBytesRead >= sent; })) << cbBytesRead;
        }
        run.boxes.clear();
        ProgramRun::Command(CM_DebugResources);
    });
    EXPECT_EQ(run.BoxTexts(),
              (std::vector<std::string>{"DEBUG INFO: bytes=30000", "DEBUG INFO: Got GlobalAlloc",
                                        "DEBUG INFO: Global size=65500"}));
}

} // namespace
