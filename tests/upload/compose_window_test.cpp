// The compose window: the menu item it greys, its file, the column count in
// its caption and the beep past 78 characters, its place kept in the
// settings, and the offer to save a changed message at Exit.
#include "compose_run.h"
#include "upload/download_edit.h"
#include "upload/upload_globals.h"

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

namespace {

using ComposeWindow = ComposeRun;

// DownLoadWindow must be open. qobject_cast yields null if the editor's widget is not a
// QPlainTextEdit.
QPlainTextEdit* Editor() {
    return qobject_cast<QPlainTextEdit*>(DownLoadWindow->Editor->Widget());
}
std::string Caption() {
    return DownLoadWindow->Widget()->windowTitle().toStdString();
}

// Opening the compose window greys its menu command, and closing it ungreys it. The geometry set
// before the close is written to the profile and used again when the window is reopened.
TEST_F(ComposeWindow, OpensMsgTxtGreysItsCommandAndKeepsItsPlace) {
    WriteWholeFile(work + "/Msg.txt", "To: W1AW\r\nHello\r\n");
    run.Run("COM1", [&] {
        EXPECT_FALSE(ProgramRun::Grayed(CM_EditDownload));
        OpenCompose();
        EXPECT_TRUE(ProgramRun::Grayed(CM_EditDownload));
        EXPECT_EQ(numSubWindowsOpen, 1);
        EXPECT_EQ(Caption(), "Compose Message - Msg.txt");
        EXPECT_EQ(DownLoadWindow->Editor->GetTextBytes(), "To: W1AW\r\nHello\r\n");
        EXPECT_NE(hwndDownLoadEditor, nullptr);
        const QRect first = DownLoadWindow->Widget()->geometry();
        EXPECT_EQ(first.size(), QSize(560, 200)) << "the default size";

        DownLoadWindow->Widget()->setGeometry(70, 80, 400, 300); // the user moves and sizes it
        DownLoadWindow->Widget()->close();
        // The close completes through the event loop, so events are pumped until DownLoadWindow is
        // cleared.
        EXPECT_TRUE(ProgramRun::RunUntil([] { return DownLoadWindow == nullptr; }));
        EXPECT_FALSE(ProgramRun::Grayed(CM_EditDownload));
        EXPECT_EQ(numSubWindowsOpen, 0);
        EXPECT_EQ(hwndDownLoadEditor, nullptr);

        OpenCompose();
        EXPECT_EQ(DownLoadWindow->Widget()->geometry(), QRect(70, 80, 400, 300));
    });
    // These are checked after the run has ended, so the entries hold the last geometry saved.
    EXPECT_EQ(run.ProfileEntry("UpLoadAttrX"), "70");
    EXPECT_EQ(run.ProfileEntry("UpLoadAttrY"), "80");
    EXPECT_EQ(run.ProfileEntry("UpLoadAttrW"), "400");
    EXPECT_EQ(run.ProfileEntry("UpLoadAttrH"), "300");
}

// A missing Msg.txt gives exactly one File Error box naming it. Because the text was never
// changed, Exit asks nothing.
TEST_F(ComposeWindow, WithoutMsgTxtItSaysSoAndStartsUntitled) {
    std::filesystem::remove(work + "/Msg.txt");
    run.Run("COM1", [&] {
        OpenCompose();
        EXPECT_EQ(Caption(), "Compose Message - Untitled");
    });
    ASSERT_EQ(run.boxes.size(), 1u) << "none at Exit for an unchanged text";
    EXPECT_EQ(run.boxes[0].caption, "File Error");
    EXPECT_NE(run.boxes[0].text.find("Msg.txt"), std::string::npos);
}

TEST_F(ComposeWindow, CaptionCountsColumnsAndThe80thCharacterBeeps) {
    run.Run("COM1", [&] {
        OpenCompose();
        QPlainTextEdit* editor = Editor();
        QTest::keyClicks(editor, "Hello");
        EXPECT_EQ(Caption(), "Columns= 5");
        QTest::keyClicks(editor, QString(74, 'x'));
        EXPECT_EQ(Caption(), "Columns= 79");
        EXPECT_EQ(run.beeps, 0) << "79 characters fit";
        QTest::keyClick(editor, Qt::Key_Y);
        EXPECT_EQ(run.beeps, 1) << "the 80th beeps";
        EXPECT_EQ(Caption(), "Columns= 80");
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(run.beeps, 2) << "the line still held 80";
        EXPECT_EQ(Caption(), "Columns= 0");
        QTest::keyClick(editor, Qt::Key_Z);
        EXPECT_EQ(run.beeps, 2);
        EXPECT_EQ(DownLoadWindow->Editor->GetLineLength(0), 80);
    });
}

TEST_F(ComposeWindow, AClickOnALongLineBeepsAtTheNextKeyNotAtTheClick) {
    WriteWholeFile(work + "/Msg.txt", "short\r\n" + std::string(90, 'L') + "\r\n");
    run.Run("COM1", [&] {
        OpenCompose();
        QPlainTextEdit* editor = Editor();
        // LineLength is static, so it is reset here so that the click alone decides the line being
        // counted.
        TDownloadEdit::LineLength = 0;
        const QTextCursor secondLine(editor->document()->findBlockByNumber(1));
        const QPoint second = editor->cursorRect(secondLine).center() + QPoint(20, 0);
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, second);
        EXPECT_EQ(run.beeps, 0);
        EXPECT_EQ(Caption(), "Columns= 90");
        QTest::keyClick(editor, Qt::Key_End);
        QTest::keyClick(editor, Qt::Key_A);
        // The click only updates the caption to 90. The beep comes with the first key typed on
        // that overlong line.
        EXPECT_EQ(run.beeps, 1);
    });
}

TEST_F(ComposeWindow, ExitOffersToSaveAChangedMessageAndCancelStays) {
    WriteWholeFile(work + "/Msg.txt", "");
    bool stillRunning = false;
    // The first save prompt is answered Cancel, so CM_EXIT must leave both the main window and the
    // compose window open. The answer is then switched to Yes, so the prompt at the harness's own
    // exit saves the file, which gives the two boxes checked below.
    run.answer = [](const MessageBoxCall&) { return IDCANCEL; };
    run.Run("COM1", [&] {
        OpenCompose();
        QTest::keyClicks(Editor(), "73 de K1ABC");
        ProgramRun::Command(CM_EXIT);
        stillRunning = hwndMainWindow != nullptr && DownLoadWindow != nullptr;
        run.answer = [](const MessageBoxCall&) { return IDYES; };
    });
    EXPECT_TRUE(stillRunning);
    ASSERT_EQ(run.boxes.size(), 2u);
    EXPECT_NE(run.boxes[0].text.find("Save the changes?"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(work + "/Msg.txt"), "73 de K1ABC") << "saved on the way out";
}

TEST_F(ComposeWindow, EveryMenuItemIsLiveButTheParameterDialogsStillToCome) {
    const UINT live[] = {CM_EditDownload, CM_Fonts,     CM_DebugEnviron,
                         CM_DebugFont,    CM_DebugPort, CM_DebugResources};
    run.Run("COM1", [&] {
        // Every listed id must be enabled once the program is running.
        for (UINT id : live)
            EXPECT_FALSE(ProgramRun::Grayed(id)) << id;
    });
}

} // namespace
