#include "platform/edit/edit_model.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// A log the way the program keeps it: a 65500-byte store, a receive buffer,
// and an out-of-space handler that drops the oldest 2000 bytes and inserts
// the buffer again.
class FullLog : public testing::Test {
protected:
    FullLog() : log(65500) {
        std::string lines;
        for (int i = 0; lines.size() < log.Capacity(); ++i)
            lines += "line " + std::to_string(i) + " of received text\r\n";
        lines.resize(log.Capacity());
        log.SetText(lines);
        log.DeleteSubText(-2, -2);
        log.onErrSpace = [this](std::string_view pending) {
            ++calls;
            lastPending = pending;
            log.DeleteSubText(0, 2000);
            log.DeleteSubText(-2, -2);
            log.Insert(lineOut);
        };
    }

    void Receive(const std::string& chunk) {
        std::strncpy(lineOut, chunk.c_str(), sizeof lineOut - 1);
        inserted = log.Insert(lineOut);
    }

    EditModel log;
    char lineOut[510] = {};
    int calls = 0;
    std::string lastPending;
    bool inserted = false;
};

TEST_F(FullLog, TrimsTheOldestAndShowsTheChunkOnceAtTheEnd) {
    const std::string before = log.Text();
    const std::string chunk(300, 'C');
    Receive(chunk);
    EXPECT_TRUE(inserted);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastPending, chunk);
    EXPECT_EQ(log.Text(), before.substr(2000) + chunk);
    EXPECT_EQ(log.Caret(), log.GetTextLen());
}

TEST_F(FullLog, ATextLargerThanOneTrimIsTrimmedForUntilItFits) {
    log.SetCapacity(10000);
    log.SetText(std::string(10000, 'x'));
    log.DeleteSubText(-2, -2);
    log.onErrSpace = [this](std::string_view pending) {
        ++calls;
        log.DeleteSubText(0, 2000);
        log.DeleteSubText(-2, -2);
        log.Insert(pending);
    };
    const std::string text(5000, 'T'); // needs three trims of 2000
    EXPECT_TRUE(log.Insert(text));
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(log.Text(), std::string(4000, 'x') + text);
}

TEST_F(FullLog, AHandlerThatOnlyMakesRoomLetsTheTextIn) {
    log.onErrSpace = [this](std::string_view) {
        ++calls;
        log.DeleteSubText(0, 2000);
        log.DeleteSubText(-2, -2);
    };
    const std::string before = log.Text();
    Receive("fresh chunk");
    EXPECT_TRUE(inserted);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Text(), before.substr(2000) + "fresh chunk");
}

TEST_F(FullLog, NoRoomMadeMeansNothingInserted) {
    const std::string before = log.Text();
    log.onErrSpace = [this](std::string_view) { ++calls; };
    Receive("chunk");
    EXPECT_FALSE(inserted);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Text(), before);

    log.onErrSpace = nullptr;
    Receive("chunk");
    EXPECT_FALSE(inserted);
    EXPECT_EQ(log.Text(), before);
}

// An emptied log cannot take a text longer than its capacity: trimming and
// trying again would never end, so the handler is not asked at all.
TEST_F(FullLog, ATextLargerThanTheWholeCapacityDoesNotLoop) {
    log.SetCapacity(100);
    log.SetText("short");
    const std::string huge(101, 'H');
    EXPECT_FALSE(log.Insert(huge));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Text(), "short");
}

// A handler that keeps inserting without making room is stopped by the
// nesting limit rather than by the stack.
TEST_F(FullLog, RunawayHandlerIsStopped) {
    log.onErrSpace = [this](std::string_view pending) {
        ++calls;
        EXPECT_FALSE(log.Insert(pending));
    };
    const std::string before = log.Text();
    Receive("chunk");
    EXPECT_FALSE(inserted);
    EXPECT_GT(calls, 1);
    EXPECT_LE(calls, 64);
    EXPECT_EQ(log.Text(), before);
}

} // namespace
