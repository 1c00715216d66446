// The edit control: the log's view catching up with its model, and the
// program's positions and lines on a Qt document and a dialog field.
#include "box_recorder.h"
#include "platform/edit/edit_model.h"
#include "platform/owl/edit_text.h"
#include "platform/owl/owl.h"
#include "platform/text/readable_text.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

const char kBlock = 0; // stands for the log's memory block: any non-null handle

// What the log's view must show for bytes: each line end one break, the
// rest readable as a whole (UTF-8 where valid, else Windows-1252).
QString Shown(const std::string& bytes) {
    std::string lines;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue; // the LF of the pair makes the break
        lines += bytes[i] == '\r' ? '\n' : bytes[i];
    }
    return ReadableText(lines);
}

QString ViewText(QPlainTextEdit* view) {
    return view->document()->toRawText().replace(QChar::ParagraphSeparator, QChar('\n'));
}

// A log control as the program makes it: full, it drops its oldest 2000
// bytes and inserts the pending chunk again.
class TLog : public TEdit {
public:
    explicit TLog(TWindow* parent, TModule* module)
        : TEdit(parent, 4084, nullptr, 0, 0, 0, 0, 1, TRUE, module) {}
    void ENErrSpace(RTMessage) override {
        ++trims;
        DeleteSubText(0, 2000);
        DeleteSubText(-2, -2);
        Insert(pending.c_str());
    }
    std::string pending;
    int trims = 0;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.Attr.W = 500;
        window.Attr.H = 300;
        delete window.Editor;
        log = new TLog(&window, &block);
        window.Editor = log;
        ASSERT_TRUE(window.Create());
        window.Show(SW_SHOW);
        view = qobject_cast<QPlainTextEdit*>(log->Widget());
        ASSERT_NE(view, nullptr);
    }
    void Receive(const std::string& chunk) {
        log->pending = chunk;
        log->Insert(chunk.c_str());
    }

    TModule block{"", &kBlock, ""};
    TEditWindow window{nullptr, "Log"};
    TLog* log = nullptr;
    QPlainTextEdit* view = nullptr;
};

TEST_F(LogTest, ViewCatchesUpWithTwoMegabytesOfTrimmedLog) {
    EXPECT_TRUE(log->KeepsTextInModel());
    EXPECT_EQ(log->Capacity(), kDataBlockCapacity);
    std::mt19937 random(31);
    // Characters of one to three bytes and bytes that are no UTF-8, which
    // chunks, trims and catch-ups split anywhere. (All of them in the usual
    // fixed-pitch fonts: a glyph from a fallback font leaves Qt's font
    // cache holding memory that the leak check reports.)
    const std::vector<std::string> pieces = {
        "A",  "M",    "Z",    " ",    "abc",      "\r\n",         "\r",      "\n",
        "\t", "\xfc", "\xa0", "\x80", "\xc3\xbc", "\xe2\x82\xac", "\xc3\r\n"};
    std::string stream;
    std::size_t received = 0;
    while (received < 2'000'000) {
        while (stream.size() < 500)
            stream += pieces[random() % pieces.size()];
        Receive(stream.substr(0, 500));
        stream.erase(0, 500);
        received += 500;
        if (random() % 7 == 0) // catch-ups fall anywhere, across trims and CR|LF splits
            log->CatchUpView();
    }
    log->CatchUpView();
    EXPECT_GT(log->trims, 900);
    EXPECT_LE(log->GetTextLen(), static_cast<int>(kDataBlockCapacity));
    EXPECT_EQ(ViewText(view), Shown(log->GetTextBytes()));
    EXPECT_FALSE(view->document()->isUndoRedoEnabled());
    EXPECT_FALSE(view->document()->isUndoAvailable());
}

// Where bytes lie in the shown text, and what a cut at the front leaves: a
// character above U+FFFF is two UTF-16 units, a split one shows its bytes.
TEST(LogDisplay, PositionsAndCutsOfReadableText) {
    const std::string text = "a\xF0\x9F\x93\xBB"
                             "b\xC3\xBC\r\nc";
    EXPECT_EQ(DisplayPosition(text, 1), 1);
    EXPECT_EQ(DisplayPosition(text, 5), 3);
    EXPECT_EQ(DisplayPosition(text, 8), 5);
    EXPECT_EQ(DisplayLength(text), 7);
    const struct {
        std::size_t count;
        int removed;
        std::string remains;
    } cuts[] = {{1, 1, ""},     {3, 3, "\x93\xBB"}, {5, 3, ""},
                {7, 5, "\xBC"}, {9, 5, ""},         {10, 6, ""}};
    for (const auto& c : cuts) {
        const DisplayCut cut = CutDisplay(text, c.count);
        EXPECT_EQ(cut.removed, c.removed) << c.count;
        EXPECT_EQ(cut.remains, c.remains) << c.count;
    }
}

TEST_F(LogTest, CatchingUpAppendsAndCutsWithoutReplacingTheText) {
    Receive(std::string(30000, 'a') + "\r\n");
    log->CatchUpView();
    int firstChange = INT_MAX;
    int removed = 0;
    QObject::connect(view->document(), &QTextDocument::contentsChange, view,
                     [&](int position, int charsRemoved, int) {
                         firstChange = std::min(firstChange, position);
                         removed += charsRemoved;
                     });
    Receive("cmd:");
    log->CatchUpView();
    EXPECT_EQ(removed, 0) << "an append removes nothing";
    EXPECT_GE(firstChange, 30000) << "and touches only the end";

    log->SetCapacity(30010);
    firstChange = INT_MAX;
    Receive("0123456789"); // does not fit: the first 2000 bytes go
    log->CatchUpView();
    EXPECT_EQ(firstChange, 0);
    EXPECT_EQ(removed, 2000) << "the cut, and nothing else";
    EXPECT_EQ(ViewText(view), Shown(log->GetTextBytes()));
}

TEST_F(LogTest, NewestTextStaysInViewUnlessScrolledBack) {
    for (int i = 0; i < 300; ++i)
        Receive("line " + std::to_string(i) + "\r");
    log->CatchUpView();
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    Receive("more\rand more\r");
    log->CatchUpView();
    EXPECT_EQ(bar->value(), bar->maximum()) << "following the end";

    bar->setValue(10);
    Receive("even more\r");
    log->CatchUpView();
    EXPECT_EQ(bar->value(), 10) << "the user scrolled back";

    log->DeleteSubText(-2, -2); // the program puts the caret at the end
    log->CatchUpView();
    EXPECT_EQ(bar->value(), bar->maximum());
    log->DeleteSubText(0, 0);
    log->CatchUpView();
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(LogTest, OutOfSpaceWithoutAHandlerBeepsAndTellsTheParent) {
    class TOwner : public TEditWindow {
    public:
        TOwner(TModule* block) : TEditWindow(nullptr, "Owner") {
            delete Editor;
            Editor = new TEdit(this, 77, nullptr, 0, 0, 0, 0, 11, TRUE, block);
        }
        void EditFull(RTMessage msg) { told.push_back(HIWORD(msg.LParam)); }
        bool Respond(const TResponseKey& key, RTMessage msg) override {
            static const TResponseTable<TOwner> table{{ChildKey(77), &TOwner::EditFull}};
            return table.Dispatch(*this, key, msg) || TEditWindow::Respond(key, msg);
        }
        std::vector<WORD> told;
    } owner(&block);
    BoxRecorder boxes;
    ASSERT_TRUE(owner.Create());
    EXPECT_EQ(owner.Editor->Capacity(), 10u);
    owner.Editor->Insert("0123456789");
    owner.Editor->Insert("x");
    EXPECT_EQ(owner.Editor->GetTextBytes(), "0123456789") << "nothing went in, and no loop";
    EXPECT_EQ(boxes.beeps, 1);
    EXPECT_EQ(owner.told, std::vector<WORD>{EN_ERRSPACE});
}

// The same text gives the same positions and lines in the model and on a
// Qt document, CR LF counting two.
TEST(EditDocument, PositionsAndLinesMatchTheModel) {
    const std::string text = "first\r\n\r\nthird line\r\nfourth";
    EditModel model;
    model.SetText(text);
    TWindow window(nullptr, "Compose");
    auto* edit = new TEdit(&window, 4084, nullptr, 0, 0, 0, 0, 0, TRUE);
    ASSERT_TRUE(window.Create());
    ASSERT_FALSE(edit->KeepsTextInModel());
    edit->SetTextBytes(text);

    EXPECT_EQ(edit->GetTextBytes(), text);
    EXPECT_EQ(edit->GetTextLen(), model.GetTextLen());
    ASSERT_EQ(edit->GetNumLines(), model.GetNumLines());
    for (int line = -1; line <= model.GetNumLines(); ++line) {
        if (line == -1)
            continue; // the caret's line: checked below
        EXPECT_EQ(edit->GetLineIndex(line), model.GetLineIndex(line)) << line;
        EXPECT_EQ(edit->GetLineLength(line), model.GetLineLength(line)) << line;
    }
    for (int pos = 0; pos <= model.GetTextLen() + 1; ++pos)
        EXPECT_EQ(edit->GetLineFromPos(pos), model.GetLineFromPos(pos)) << pos;
    for (int pos : {0, 5, 7, 9, 12, 19, 21, 27, 99}) {
        edit->SetSelection(pos, pos);
        model.SetSelection(pos, pos);
        int a = 0, b = 0, c = 0, d = 0;
        edit->GetSelection(a, b);
        model.GetSelection(c, d);
        EXPECT_EQ(a, c) << pos;
        EXPECT_EQ(b, d) << pos;
        EXPECT_EQ(edit->GetLineFromPos(-1), model.GetLineFromPos(-1)) << pos;
        EXPECT_EQ(edit->GetLineLength(-1), model.GetLineLength(-1)) << pos;
    }
    char buf[5];
    EXPECT_TRUE(edit->GetLine(buf, sizeof buf, 2));
    EXPECT_STREQ(buf, "thir");
    EXPECT_FALSE(edit->GetLine(buf, sizeof buf, 9));
    EXPECT_STREQ(buf, "");

    EXPECT_TRUE(edit->DeleteSubText(7, 9)); // the empty line's CR LF
    EXPECT_EQ(edit->GetTextBytes(), "first\r\nthird line\r\nfourth");
    EXPECT_FALSE(edit->DeleteSubText(-2, -2));
    edit->Insert("\r\nfifth\rsixth\nseventh");
    EXPECT_EQ(edit->GetNumLines(), 6) << "each kind of line end breaks the line";
    EXPECT_TRUE(edit->IsModified());
    edit->ClearModify();
    EXPECT_FALSE(edit->IsModified());
    EXPECT_TRUE(qobject_cast<QPlainTextEdit*>(edit->Widget())->document()->isUndoRedoEnabled())
        << "the user's editor keeps its undo";
}

} // namespace
