// The receive log in the running program: keys and clicks as the user gives
// them, XON and XOFF on the wire, and the log making room when it is full.
#include "receive/receive_run.h"

#include "app/main_window.h"
#include "link/line_error_report.h"
#include "link/receive_globals.h"
#include "platform/comm/comm.h"
#include "platform/files/files.h"
#include "platform/owl/owl.h"
#include "terminal/tmyedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <string>

namespace {

// Sends a key press with no release straight to the log view, so the view's own key handling is
// what gets tested.
void Key(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(ProgramRun::LogView(), &press);
}

// Press and double-click report the left button as held, and a release reports no button held, as
// a real click does.
void Mouse(QEvent::Type type, QPoint at = {20, 10}) {
    QWidget* viewport = ProgramRun::LogView()->viewport();
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// Qt's order for a double click. The first press is a single click on its own, which is why the
// wire gets XON before XOFF.
void DoubleClick() {
    Mouse(QEvent::MouseButtonPress);
    Mouse(QEvent::MouseButtonRelease);
    Mouse(QEvent::MouseButtonDblClick);
    Mouse(QEvent::MouseButtonRelease);
}

// The end of the log's selection, which is where the caret stands.
int Caret() {
    int start = 0;
    int end = 0;
    ProgramRun::Log().GetSelection(start, end);
    return end;
}

// Each line ends in a lone CR; 300 of them are enough to make the view scroll.
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "W2JUP>TESTER <UI>: line " + std::to_string(i) + "\r";
    return text;
}

TEST(ReceiveLog, TypedCharactersBeepAndNeverReachTheTnc) {
    ReceiveRun r;
    r.Run([&] {
        ASSERT_TRUE(r.Feed("cmd:connect\r"));
        Key(Qt::Key_A, "a");
        Key(Qt::Key_B, "b");
        Key(Qt::Key_C, "c");
        // Each typed character beeps instead of being sent.
        EXPECT_EQ(r.run.beeps, 3);
        Key(Qt::Key_Backspace, "\b");
        Key(Qt::Key_Return, "\r");
        EXPECT_EQ(r.run.beeps, 5) << "Backspace and Enter as well";
        EXPECT_EQ(ProgramRun::LogText(), "cmd:connect\r");
        // Nothing typed, Enter included, reaches the port.
        EXPECT_EQ(r.run.Wire(100, 100), "");
    });
}

TEST(ReceiveLog, CaretKeysDoNothingAndPageKeysScroll) {
    ReceiveRun r;
    r.Run([&] {
        ASSERT_TRUE(r.Feed(Lines(300)));
        ProgramRun::Log().CatchUpView();
        QScrollBar* bar = ProgramRun::LogView()->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        EXPECT_EQ(bar->value(), bar->maximum()) << "the newest text in view";

        const int caret = Caret();
        const int viewCaret = ProgramRun::LogView()->textCursor().position();
        // Caret keys, Ctrl+Home included, move neither the log's caret nor the view's own cursor.
        for (int key : {Qt::Key_Home, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Down})
            Key(key);
        Key(Qt::Key_Home, {}, Qt::ControlModifier);
        EXPECT_EQ(Caret(), caret);
        EXPECT_EQ(ProgramRun::LogView()->textCursor().position(), viewCaret);

        Key(Qt::Key_PageUp);
        const int scrolledBack = bar->value();
        EXPECT_LT(scrolledBack, bar->maximum());
        // New text arriving while the user is scrolled back leaves the scroll position where it
        // was.
        ASSERT_TRUE(r.Feed(Lines(5)));
        ProgramRun::Log().CatchUpView();
        EXPECT_EQ(bar->value(), scrolledBack) << "the user reads on undisturbed";
        Key(Qt::Key_PageDown);
        EXPECT_GT(bar->value(), scrolledBack);
        EXPECT_EQ(r.run.Wire(100, 100), "");
    });
}

TEST(ReceiveLog, ClickSendsXonAndPutsTheCaretAtTheEnd) {
    ReceiveRun r;
    r.Run([&] {
        ASSERT_TRUE(r.Feed(Lines(300)));
        // Moving the caret to 3 and paging back sets up a state the click must undo.
        ProgramRun::Log().SetSelection(3, 3);
        Key(Qt::Key_PageUp);
        Mouse(QEvent::MouseButtonPress);
        Mouse(QEvent::MouseButtonRelease);
        // A single click sends only XON, the DC1 byte.
        EXPECT_EQ(r.run.Wire(100, 100), "\x11");
        EXPECT_EQ(Caret(), ProgramRun::Log().GetTextLen());
        ProgramRun::Log().CatchUpView();
        QScrollBar* bar = ProgramRun::LogView()->verticalScrollBar();
        EXPECT_EQ(bar->value(), bar->maximum());
        // A single click shows no notice; only the double click does.
        EXPECT_TRUE(r.run.boxes.empty());
    });
}

TEST(ReceiveLog, DoubleClickSendsXoffWithANoticeWhoseCancelSendsXon) {
    ReceiveRun r;
    r.Run([&] {
        ASSERT_TRUE(r.Feed("data\r"));
        DoubleClick();
        EXPECT_EQ(r.run.Wire(100, 100), "\x11\x13") << "the first click, then the double click";
        ASSERT_EQ(r.run.boxes.size(), 1u);
        const MessageBoxCall& notice = r.run.boxes[0];
        EXPECT_EQ(notice.text, "Tnc output suspended. To resume, use Tnc/Resume, or click left "
                               "mouse button inside main window.");
        EXPECT_EQ(notice.caption, "Notice");
        EXPECT_EQ(notice.flags, MB_ICONINFORMATION | MB_OKCANCEL);
        EXPECT_EQ(notice.owner, ProgramRun::Log().HWindow);

        // From now on the notice is answered with Cancel, which sends XON after the XOFF.
        r.run.answer = [](const MessageBoxCall&) { return IDCANCEL; };
        DoubleClick();
        EXPECT_EQ(r.run.Wire(100, 100), "\x11\x13\x11");
    });
}

// Fills the log to its capacity through the port, with text that shows what goes.
std::string FillLog(ReceiveRun& r) {
    std::string text;
    // The text is built up to exactly 65500 bytes, the capacity checked below. The resize may cut
    // the last line partway through.
    for (int i = 0; text.size() < 65500; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text.resize(65500);
    EXPECT_TRUE(r.Feed(text));
    return text;
}

TEST(ReceiveLog, FullLogDropsItsOldest2000PositionsForAChunk) {
    ReceiveRun r;
    r.Run([&] {
        EXPECT_EQ(ProgramRun::Log().Capacity(), 65500u) << "the log's text block";
        const std::string old = FillLog(r);
        ASSERT_EQ(ProgramRun::LogText(), old);
        // cbBytesRead is the program's running byte count, compared after the trim.
        const std::int32_t counted = cbBytesRead;

        // 300 bytes, with '<' and '>' marking where the chunk begins and ends.
        const std::string chunk = "<" + std::string(298, 'C') + ">";
        ASSERT_TRUE(r.Feed(chunk));
        // Room is made by dropping the oldest 2000 positions and then appending the chunk: 65500 -
        // 2000 + 300 = 63800 bytes.
        EXPECT_EQ(ProgramRun::LogText(), old.substr(2000) + chunk);
        // The count follows the text, so the 2000 dropped bytes are subtracted and the 300 new
        // ones added.
        EXPECT_EQ(cbBytesRead, counted + 300 - 2000);
        EXPECT_EQ(r.run.beeps, 0);
        ProgramRun::Log().CatchUpView();
        const QString shown = ProgramRun::LogView()->toPlainText();
        EXPECT_TRUE(shown.endsWith(QString::fromLatin1(chunk)));
        // One '<' shows that the view did not show the chunk twice when it caught up after the
        // trim.
        EXPECT_EQ(shown.count('<'), 1) << "the chunk shown once";
    });
}

// Not the last received chunk again: that would show old data twice.
TEST(ReceiveLog, ErrorLineIntoAFullLogIsThatLine) {
    ReceiveRun r;
    r.Run([&] {
        const std::string old = FillLog(r);
        // CE_FRAME produces the frame-error line; in a full log it also first drops 2000
        // positions.
        ReportLineErrors(ProgramRun::Log(), CE_FRAME);
        const std::string line = "READCOMM ERROR; HARDWARE FRAME ERROR\r\n";
        EXPECT_EQ(ProgramRun::LogText(), old.substr(2000) + line);

        // A listing written past the log's own Insert gets its room the same way.
        static_cast<TEdit&>(ProgramRun::Log()).Insert(std::string(2000, 'L').c_str());
        // The 2000 L's follow the error line, so the base TEdit::Insert made room too.
        EXPECT_TRUE(ProgramRun::LogText().ends_with(line + std::string(2000, 'L')));
    });
}

// A log of small capacity, to reach texts as long as the log itself.
TEST(ReceiveLog, TrimmingEndsForATextOfAnyLength) {
    static const char block = 0;
    // A standalone log built outside ReceiveRun, so its capacity can be set small.
    TModule module("", &block, "");
    TEditWindow window(nullptr, "Log");
    // The window's own editor is deleted and replaced by a TMyEdit, which the window then owns.
    delete window.Editor;
    auto* log = new TMyEdit(&window, 4084, "", 0, 0, 0, 0, 1, TRUE, &module);
    window.Editor = log;
    ASSERT_TRUE(window.Create());
    log->SetCapacity(5000);
    cbBytesRead = 0;

    // 4000 a's then 4500 b's is 8500, over 5000. One trim of 2000 leaves 6500, still too much, so
    // a second trim removes the remaining a's and leaves 4500.
    log->Insert(std::string(4000, 'a').c_str());
    log->Insert(std::string(4500, 'b').c_str());
    EXPECT_EQ(log->GetTextBytes(), std::string(4500, 'b')) << "two trims made room";
    // Direct inserts add nothing to cbBytesRead, but each of the two trims subtracts 2000.
    EXPECT_EQ(cbBytesRead, -4000);

    // 5990 characters are more than the capacity by themselves. Trimming empties the log, and the
    // insert is then cut to its first 5000 characters: 4990 c's and 10 d's.
    log->Insert((std::string(4990, 'c') + std::string(1000, 'd')).c_str());
    EXPECT_EQ(log->GetTextBytes(), std::string(4990, 'c') + std::string(10, 'd'))
        << "cut to the capacity";
}

} // namespace
