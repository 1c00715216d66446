// The file window: reading at set-up, Save As asking before it replaces a
// file, and the offer to save a changed text before it is closed.
#include "box_recorder.h"
#include "platform/owl/owl.h"
#include "support/temp_config.h"

#include <QMainWindow>
#include <gtest/gtest.h>
#include <string>

namespace {

// Answers the file dialog with a path, or cancels it, and counts the asking.
class FileDialogAnswer {
public:
    // Each request is recorded in asked and answer is copied into the caller's path; an empty
    // answer returns false, which the code under test takes as Cancel.
    FileDialogAnswer() {
        SetFileDialogHandler([this](const FileDialogCall& call, std::string& path) {
            asked.push_back(call);
            path = answer;
            return !answer.empty();
        });
    }
    // Clearing the handler keeps later dialogs from calling through the captured this after
    // destruction; copies are deleted because a copy's handler would still point at the original.
    ~FileDialogAnswer() { SetFileDialogHandler({}); }
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

    std::string answer; // empty: Cancel
    std::vector<FileDialogCall> asked;
};

class TCompose : public TFileWindow {
public:
    // An empty name becomes nullptr, which gives an Untitled window; deleted may be null,
    // otherwise the destructor sets it so a test can tell whether closing deleted the window.
    TCompose(const std::string& file, bool* deleted)
        : TFileWindow(nullptr, "Compose Message", file.empty() ? nullptr : file.c_str()),
          deleted_(deleted) {}
    ~TCompose() override {
        if (deleted_)
            *deleted_ = true;
    }

private:
    bool* deleted_;
};

class FileWindowTest : public ::testing::Test {
protected:
    std::string Caption(TWindow& window) {
        char buf[300];
        GetWindowText(window.HWindow, buf, sizeof buf);
        return buf;
    }
    // These are built in this order and destroyed in reverse after the test body's windows, so the
    // dialog answerer is installed before any window exists and removed after they are gone.
    TempConfig folder;
    BoxRecorder boxes;
    FileDialogAnswer dialog;
};

TEST_F(FileWindowTest, ReadsItsFileAtSetUpWithEveryKindOfLineEnd) {
    // The file has a CR LF, a lone CR and a lone LF; four lines with "third" at index 2 show that
    // each kind ends a line.
    folder.write("Msg.txt", "To W1AW\r\nsecond\rthird\nlast");
    TCompose window(folder.path("Msg.txt"), nullptr);
    ASSERT_TRUE(window.Create());
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(window.Editor->GetNumLines(), 4);
    char line[10];
    window.Editor->GetLine(line, sizeof line, 2);
    EXPECT_STREQ(line, "third");
    EXPECT_FALSE(window.Editor->IsModified());
    EXPECT_EQ(Caption(window), "Compose Message - " + folder.path("Msg.txt"));
    EXPECT_EQ(static_cast<QMainWindow*>(window.Widget())->centralWidget(), window.Editor->Widget());
}

TEST_F(FileWindowTest, MissingFileIsSaidAndTheTextStartsUntitled) {
    TCompose window(folder.path("Msg.txt"), nullptr);
    ASSERT_TRUE(window.Create());
    // A missing file gives one box naming the path and the error, and the window becomes a new
    // untitled file.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_NE(boxes.calls[0].text.find(folder.path("Msg.txt")), std::string::npos);
    EXPECT_NE(boxes.calls[0].text.find("No such file"), std::string::npos) << boxes.calls[0].text;
    EXPECT_EQ(Caption(window), "Compose Message - Untitled");
    EXPECT_TRUE(window.IsNewFile);
}

TEST_F(FileWindowTest, SaveAsOverAnExistingFileAsksAndNoChangesNothing) {
    folder.write("old.txt", "keep me");
    TCompose window("", nullptr);
    ASSERT_TRUE(window.Create());
    window.Editor->Insert("line one\r\nline two");
    dialog.answer = folder.path("old.txt");
    boxes.answers = {IDNO};
    SendMessage(window.HWindow, WM_COMMAND, CM_FILESAVEAS, 0);
    ASSERT_EQ(boxes.calls.size(), 1u);
    // The low four bits of Windows message-box flags hold the button set, so the mask ignores icon
    // and other bits.
    EXPECT_EQ(boxes.calls[0].flags & 0x0F, MB_YESNO);
    EXPECT_NE(boxes.calls[0].text.find("Replace"), std::string::npos);
    EXPECT_EQ(folder.read("old.txt"), "keep me");
    EXPECT_EQ(Caption(window), "Compose Message - Untitled");
    EXPECT_TRUE(window.Editor->IsModified());

    boxes.answers = {IDYES};
    SendMessage(window.HWindow, WM_COMMAND, CM_FILESAVEAS, 0);
    EXPECT_EQ(folder.read("old.txt"), "line one\r\nline two");
    EXPECT_EQ(Caption(window), "Compose Message - " + folder.path("old.txt"));
    EXPECT_FALSE(window.Editor->IsModified());

    // Save now writes to that file without asking.
    window.Editor->Insert("!");
    SendMessage(window.HWindow, WM_COMMAND, CM_FILESAVE, 0);
    // Each Save As asked once; the plain Save asks nothing because the window now has a file name.
    EXPECT_EQ(dialog.asked.size(), 2u);
    EXPECT_EQ(folder.read("old.txt"), "line one\r\nline two!");
}

TEST_F(FileWindowTest, ClosingAChangedTextOffersToSaveIt) {
    // Cancel keeps the window and the file, No closes without writing, and Yes writes the changed
    // text and closes.
    struct Case {
        int answer;
        bool closed;
        std::string file;
    } cases[] = {
        {IDCANCEL, false, "draft"},
        {IDNO, true, "draft"},
        {IDYES, true, "draft\r\nand more"},
    };
    for (const Case& c : cases) {
        folder.write("Msg.txt", "draft");
        bool deleted = false;
        // The window is made on the heap because a close that goes through deletes it and sets
        // deleted; only a window left open is deleted here at the loop's end.
        auto* window = new TCompose(folder.path("Msg.txt"), &deleted);
        window->Attr.Style = WS_CHILD | WS_POPUP | WS_VISIBLE; // a pop-up, not the main window
        ASSERT_TRUE(window->Create());
        // After these two calls the text is the file's "draft" plus the inserted line, which is
        // the content the Yes case expects on disk.
        window->Editor->DeleteSubText(-2, -2);
        window->Editor->Insert("\r\nand more");
        boxes.calls.clear();
        boxes.answers = {c.answer};
        window->Widget()->close(); // the close box
        ASSERT_EQ(boxes.calls.size(), 1u);
        EXPECT_EQ(boxes.calls[0].flags & 0x0F, MB_YESNOCANCEL);
        EXPECT_NE(boxes.calls[0].text.find("Msg.txt"), std::string::npos);
        EXPECT_EQ(deleted, c.closed) << c.answer;
        EXPECT_EQ(folder.read("Msg.txt"), c.file) << c.answer;
        if (!deleted)
            delete window;
    }
}

TEST_F(FileWindowTest, NewAndOpenAskFirstAboutAChangedText) {
    folder.write("other.txt", "other text");
    TCompose window("", nullptr);
    ASSERT_TRUE(window.Create());
    window.Editor->Insert("unsaved");
    // Cancel keeps the unsaved text; No then discards it for the opened file; the final New asks
    // nothing since the opened text is unchanged, hence two prompts in all.
    boxes.answers = {IDCANCEL};
    SendMessage(window.HWindow, WM_COMMAND, CM_FILENEW, 0);
    EXPECT_EQ(window.Editor->GetTextBytes(), "unsaved");

    boxes.answers = {IDNO};
    dialog.answer = folder.path("other.txt");
    SendMessage(window.HWindow, WM_COMMAND, CM_FILEOPEN, 0);
    EXPECT_EQ(window.Editor->GetTextBytes(), "other text");
    EXPECT_EQ(Caption(window), "Compose Message - " + folder.path("other.txt"));

    SendMessage(window.HWindow, WM_COMMAND, CM_FILENEW, 0);
    EXPECT_EQ(window.Editor->GetTextBytes(), "");
    EXPECT_EQ(Caption(window), "Compose Message - Untitled");
    EXPECT_EQ(boxes.calls.size(), 2u) << "an unchanged text is not asked about";
}

// The main window's way: its own log control, whose text is the model's bytes.
TEST_F(FileWindowTest, ReplacedEditorFillsTheWindowAndSavesItsBytes) {
    static const char block = 0;
    TModule logBlock("", &block, "");
    TFileWindow window(nullptr, "Corvel/3.1", nullptr);
    // The default editor is deleted and replaced before Create, so the one child seen afterwards
    // is the new editor.
    delete window.Editor;
    window.Editor = new TEdit(&window, 4084, nullptr, 0, 0, 0, 0, 1, TRUE, &logBlock);
    ASSERT_TRUE(window.Create());
    EXPECT_EQ(static_cast<QMainWindow*>(window.Widget())->centralWidget(), window.Editor->Widget());
    EXPECT_EQ(window.ChildList().size(), 1u);
    // The text holds a lone CR, a CR LF and a byte above ASCII; Save As must write these bytes
    // back unchanged.
    window.Editor->Insert("cmd:\rPK-88\r\n\xe9");
    dialog.answer = folder.path("log.txt");
    SendMessage(window.HWindow, WM_COMMAND, CM_FILESAVEAS, 0);
    EXPECT_EQ(folder.read("log.txt"), "cmd:\rPK-88\r\n\xe9");

    SendMessage(window.HWindow, WM_COMMAND, CM_EDITCLEAR, 0); // reaches the editor
    EXPECT_EQ(window.Editor->GetTextLen(), 0);
}

TEST_F(FileWindowTest, FileDialogFillsTheCallersBufferOrRefusesALongerPath) {
    TApplication app("Test", nullptr, nullptr, nullptr, SW_SHOWNORMAL);
    char name[80] = "*.txt";
    dialog.answer = folder.path("capture.txt");
    ASSERT_LT(dialog.answer.size(), sizeof name);
    EXPECT_EQ(app.ExecDialog(new TFileDialog(nullptr, SD_FILEOPEN, name)), IDOK);
    EXPECT_EQ(dialog.asked.back().initial, "*.txt");
    EXPECT_FALSE(dialog.asked.back().save);
    EXPECT_EQ(std::string(name), dialog.answer);

    // Over 100 characters cannot fit the 80-byte buffer, so the dialog returns IDCANCEL, shows one
    // box about the length and leaves the earlier path in place.
    dialog.answer = "/" + std::string(100, 'd') + "/capture.txt";
    EXPECT_EQ(app.ExecDialog(new TFileDialog(nullptr, SD_FILEOPEN, name)), IDCANCEL);
    EXPECT_EQ(std::string(name), folder.path("capture.txt")) << "the buffer is left alone";
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_NE(boxes.calls[0].text.find("too long"), std::string::npos);

    // An empty answer is the handler's Cancel; this save-mode request is marked as a save.
    dialog.answer.clear();
    EXPECT_EQ(app.ExecDialog(new TFileDialog(nullptr, SD_FILESAVE, name)), IDCANCEL);
    EXPECT_TRUE(dialog.asked.back().save);
}

} // namespace
