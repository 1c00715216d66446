// Every character set readable in the log: UTF-8 where the bytes are valid
// UTF-8, also when a character comes split across two reads, Windows-1252
// otherwise; the bytes themselves stay exactly as received everywhere else.
#include "receive/receive_run.h"

#include "app/main_window.h"
#include "platform/owl/file_dialog.h"
#include "platform/owl/owl.h"
#include "terminal/tmyedit.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

// The log's last line as the user reads it, once the view has caught up.
std::string LastLineShown() {
    ProgramRun::Log().CatchUpView();
    return ProgramRun::LogView()->document()->lastBlock().text().toStdString();
}

TEST(ReadableLog, Utf8SplitAtEveryByteAndWindows1252BothRead) {
    const std::string utf8 = "Gr\xC3\xBC\xC3\x9F"
                             "e";
    const std::string cp1252 = "Gr\xFC\xDF"
                               "e 5 \x80";
    const std::string shown = "Gr\xC3\xBC\xC3\x9F"
                              "e"; // what the user reads, in UTF-8
    ReceiveRun r;
    std::string fed;
    r.Run([&] {
        for (std::size_t split = 1; split < utf8.size(); ++split) {
            const std::string first = "\r\n" + utf8.substr(0, split);
            ASSERT_TRUE(r.Feed(first));
            LastLineShown(); // the first part is on screen before the rest comes
            ASSERT_TRUE(r.Feed(utf8.substr(split)));
            EXPECT_EQ(LastLineShown(), shown) << "split after byte " << split;
            fed += first + utf8.substr(split);
        }
        ASSERT_TRUE(r.Feed("\r\n" + cp1252));
        fed += "\r\n" + cp1252;
        EXPECT_EQ(LastLineShown(), shown + " 5 \xE2\x82\xAC");
        EXPECT_EQ(ProgramRun::LogText(), fed) << "the log's text is the bytes received";

        const std::string saved = r.run.config.root() + "/saved.txt";
        const FileDialogHandler old =
            SetFileDialogHandler([&](const FileDialogCall&, std::string& path) {
                path = saved;
                return true;
            });
        ProgramRun::Command(CM_FILESAVEAS);
        SetFileDialogHandler(old);
        EXPECT_EQ(ReadWholeFile(saved), fed) << "Save As";
    });
    EXPECT_EQ(r.Capture(), fed);
    EXPECT_EQ(r.Printer(), fed);
}

} // namespace
