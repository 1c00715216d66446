// Keys and mouse of an edit control reach its handlers as WM_KEYDOWN,
// WM_CHAR, WM_LBUTTONDOWN and WM_LBUTTONDBLCLK; what a handler passes to
// DefWndProc gets the control's own handling, the rest is gone.
#include "platform/owl/owl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Seen {
    // The message and its wParam; the defaulted == lets the tests compare whole vectors of these.
    UINT message;
    WPARAM wParam;
    bool operator==(const Seen&) const = default;
};

// Records every message; passes on only what `pass` allows.
class TRecordingEdit : public TEdit {
public:
    TRecordingEdit(TWindow* parent, TModule* module = nullptr)
        : TEdit(parent, 4084, nullptr, 0, 0, 0, 0, 0, TRUE, module) {}

    void WMKeyDown(RTMessage msg) {
        seen.push_back({WM_KEYDOWN, msg.WParam});
        // Only the low byte is compared with VK_NEXT. Page Down is turned into WM_VSCROLL
        // SB_PAGEDOWN, and the return skips DefWndProc even when passKeys is set.
        if ((msg.WParam & 0xFF) == VK_NEXT) {
            SendMessage(HWindow, WM_VSCROLL, SB_PAGEDOWN, 0);
            return;
        }
        if (passKeys)
            DefWndProc(msg);
    }
    void WMChar(RTMessage msg) {
        seen.push_back({WM_CHAR, msg.WParam});
        if (passChars)
            DefWndProc(msg);
        // Read after DefWndProc, so it shows the default handling ran inside this handler.
        lengthAfterChar = GetTextLen();
    }
    void WMLButtonDown(RTMessage msg) {
        seen.push_back({WM_LBUTTONDOWN, msg.WParam});
        // Holds the pointer position: x in the low word, y in the high word.
        lastClick = msg.LParam;
    }
    void WMLButtonDblClk(RTMessage msg) { seen.push_back({WM_LBUTTONDBLCLK, msg.WParam}); }
    void WMSysChar(RTMessage msg) {
        seen.push_back({WM_SYSCHAR, msg.WParam});
        if (passKeys)
            DefWndProc(msg);
    }

    bool Respond(const TResponseKey& key, RTMessage msg) override {
        static const TResponseTable<TRecordingEdit> table{
            {MessageKey(WM_KEYDOWN), &TRecordingEdit::WMKeyDown},
            {MessageKey(WM_CHAR), &TRecordingEdit::WMChar},
            {MessageKey(WM_LBUTTONDOWN), &TRecordingEdit::WMLButtonDown},
            {MessageKey(WM_LBUTTONDBLCLK), &TRecordingEdit::WMLButtonDblClk},
            {MessageKey(WM_SYSCHAR), &TRecordingEdit::WMSysChar},
        };
        // Only a message with no table entry reaches TEdit::Respond.
        return table.Dispatch(*this, key, msg) || TEdit::Respond(key, msg);
    }

    std::vector<Seen> seen;
    bool passKeys = false;
    bool passChars = false;
    int lengthAfterChar = -1;
    LPARAM lastClick = 0;
};

class EditInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed size makes a long text need scrolling for the Page Down test.
        window.Attr.W = 400;
        window.Attr.H = 300;
        ASSERT_TRUE(window.Create());
        window.Show(SW_SHOW);
        view = qobject_cast<QPlainTextEdit*>(edit->Widget());
        ASSERT_NE(view, nullptr);
    }
    // Sends only a KeyPress, straight to the view and at once.
    void Key(int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QApplication::sendEvent(view, &press);
    }
    void Mouse(QEvent::Type type, QPoint at) {
        // The position is in viewport coordinates; the global one is mapped from it.
        QMouseEvent event(type, at, view->viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }
    int Caret() const { return view->textCursor().position(); }

    TEditWindow window{nullptr, "Input"};
    // Runs as a member initializer after window, which is declared first. It replaces the window's
    // own editor before SetUp calls Create.
    TRecordingEdit* edit = [this] {
        delete window.Editor;
        auto* e = new TRecordingEdit(&window);
        window.Editor = e;
        return e;
    }();
    QPlainTextEdit* view = nullptr;
};

TEST_F(EditInputTest, TypedKeyIsKeyDownThenCharAndTypesOnlyWhenPassedOn) {
    Key(Qt::Key_A, "a");
    // One key press gives WM_KEYDOWN with the key code 'A', then WM_CHAR with the typed 'a'.
    EXPECT_EQ(edit->seen, (std::vector<Seen>{{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}}));
    EXPECT_EQ(view->toPlainText(), "") << "refused";

    edit->passChars = true;
    Key(Qt::Key_B, "b");
    EXPECT_EQ(view->toPlainText(), "b");
    EXPECT_EQ(edit->lengthAfterChar, 1) << "the default runs inside the handler";

    edit->passChars = false;
    Key(Qt::Key_Backspace, "\b");
    // Backspace arrives as WM_CHAR 0x08, not as a caret key.
    EXPECT_EQ(edit->seen.back(), (Seen{WM_CHAR, 0x08}));
    EXPECT_EQ(view->toPlainText(), "b") << "Backspace refused like any character";
}

TEST_F(EditInputTest, CaretKeysAreKeyDownOnlyAndPageDownCanScroll) {
    // A long first line and 200 more lines give the view something to scroll. The caret is then
    // put at 5.
    edit->SetTextBytes(std::string(200, 'x').append("\r\n").append(std::string(2000, 'y')));
    for (int i = 0; i < 200; ++i)
        edit->Insert("\r\nline");
    edit->SetSelection(5, 5);
    const int before = Caret();
    edit->seen.clear();
    Key(Qt::Key_Up);
    Key(Qt::Key_Home, {}, Qt::ControlModifier);
    Key(Qt::Key_Left);
    EXPECT_EQ(edit->seen, (std::vector<Seen>{
                              {WM_KEYDOWN, VK_UP}, {WM_KEYDOWN, VK_HOME}, {WM_KEYDOWN, VK_LEFT}}));
    EXPECT_EQ(Caret(), before) << "swallowed keys leave the caret";

    edit->passKeys = true;
    Key(Qt::Key_Left);
    // With passKeys set, Left reaches the default handling and moves the caret back one place.
    EXPECT_EQ(Caret(), before - 1);

    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(0);
    // This is the handler's own WM_VSCROLL at work, not the key's default.
    Key(Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0) << "WM_VSCROLL's default scrolls a page";
    EXPECT_EQ(edit->seen.back(), (Seen{WM_KEYDOWN, VK_NEXT}));
}

TEST_F(EditInputTest, ClicksAreMessagesWithThePointer) {
    edit->SetTextBytes("first line\r\nsecond line");
    // (-2, -2) puts the caret at the end of the text.
    edit->DeleteSubText(-2, -2);
    const int end = Caret();
    Mouse(QEvent::MouseButtonPress, {5, 3});
    Mouse(QEvent::MouseButtonDblClick, {5, 3});
    // wParam 1 is MK_LBUTTON, the left button held.
    EXPECT_EQ(edit->seen, (std::vector<Seen>{{WM_LBUTTONDOWN, 1}, {WM_LBUTTONDBLCLK, 1}}));
    EXPECT_EQ(LOWORD(edit->lastClick), 5);
    EXPECT_EQ(HIWORD(edit->lastClick), 3);
    EXPECT_EQ(Caret(), end) << "a swallowed click does not place the caret";
}

// Alt with a letter may be a menu mnemonic: told as WM_SYSCHAR when Qt checks
// the key for a shortcut, once; passed on, the menu may have it; never typed.
TEST_F(EditInputTest, AltLettersAreSysCharsToldOnce) {
    Key(Qt::Key_F, "f", Qt::AltModifier);
    // Only WM_SYSCHAR is recorded, with no WM_KEYDOWN.
    EXPECT_EQ(edit->seen, (std::vector<Seen>{{WM_SYSCHAR, 'f'}}));

    QKeyEvent kept(QEvent::ShortcutOverride, Qt::Key_E, Qt::AltModifier, "e");
    // Starting out ignored makes isAccepted show only what the handler did.
    kept.ignore();
    QApplication::sendEvent(view, &kept);
    EXPECT_TRUE(kept.isAccepted()) << "a handler that keeps it stops the shortcut";

    edit->passKeys = true;
    QKeyEvent passed(QEvent::ShortcutOverride, Qt::Key_C, Qt::AltModifier, "c");
    passed.ignore();
    QApplication::sendEvent(view, &passed);
    // Handed to DefWndProc, the shortcut check is left unaccepted.
    EXPECT_FALSE(passed.isAccepted()) << "left to the menu";
    Key(Qt::Key_X, "x", Qt::AltModifier);
    EXPECT_EQ(edit->seen.back(), (Seen{WM_SYSCHAR, 'x'}));
    // Four WM_SYSCHARs in all, for f, e, c and x: one each.
    EXPECT_EQ(edit->seen.size(), 4u);
    EXPECT_EQ(view->toPlainText(), "") << "an Alt letter types nothing";
}

TEST_F(EditInputTest, SentMessagesGetTheSameDefaultHandling) {
    edit->passChars = true;
    for (char c : std::string("MYCALL"))
        SendMessage(edit->HWindow, WM_CHAR, static_cast<WPARAM>(c), 0);
    // VK_BACK sent as WM_CHAR deletes the last character, just as a typed Backspace would.
    SendMessage(edit->HWindow, WM_CHAR, VK_BACK, 0);
    EXPECT_EQ(edit->GetTextBytes(), "MYCAL");
    EXPECT_EQ(edit->seen.size(), 7u);
}

TEST(EditInputModel, TypingIntoAModelKeptControlGoesToTheModel) {
    static const char memoryBlock = 0; // any non-null handle: a module over a data block
    TModule block("", &memoryBlock, "");
    TEditWindow window(nullptr, "Log");
    delete window.Editor;
    auto* edit = new TRecordingEdit(&window, &block);
    window.Editor = edit;
    ASSERT_TRUE(window.Create());
    // A module over a non-null handle gives the control a model that holds its text.
    ASSERT_TRUE(edit->KeepsTextInModel());
    auto* view = qobject_cast<QPlainTextEdit*>(edit->Widget());
    EXPECT_TRUE(view->isReadOnly()) << "the view is never typed into";

    edit->passChars = true;
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(view, &a);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(view, &enter);
    // Enter is stored in the model as CR LF.
    EXPECT_EQ(edit->GetTextBytes(), "a\r\n");
    // The view lags the model until CatchUpView, which shows the CR LF as one break.
    edit->CatchUpView();
    EXPECT_EQ(view->toPlainText(), "a\n");
}

} // namespace
