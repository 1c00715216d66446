#pragma once
// Shared parts of the comm driver tests: a port on a real pseudo-terminal
// named in a fresh system profile, a window that handles WM_COMMNOTIFY the
// way the program's receive handler does, and bounded waits on the event loop.
#include "platform/comm/comm.h"
#include "support/event_wait.h"
#include "support/pty_pair.h"
#include "support/temp_config.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Names devices in [devices] of the system profile.
void SetDevices(const TempConfig& config, const std::string& entries);

// COM1 is the slave of a fresh pty pair; the test holds the master.
class PtyPortTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    int open(UINT cbInQueue = 2048, UINT cbOutQueue = 20480);
    // Fills the kernel's buffer towards the far end through a second opening
    // of the slave, so that what the port sends next has to wait in its queue.
    // Returns how many bytes went in.
    size_t fillLine(char filler);
    // What reaches the far end while the event loop runs, until n bytes came
    // or timeoutMs passed.
    std::string farEndReads(size_t n, int timeoutMs = 3000);

    TempConfig config;
    PtyPair pty;
    int id = -1;
    int filler_ = -1;
};

// Reads like the program's receive handler: notification off, read in chunks
// until 0 or an error, take the error flags, notification on again.
class ReceiverWindow : public WindowHandle {
public:
    explicit ReceiverWindow(int id, int chunk = 500) : id_(id), chunk_(chunk) {}
    long HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

    std::vector<std::string> passes; // bytes read by each notification
    std::vector<int> errorFlags;     // non-zero GetCommError results
    std::vector<BOOL> reenabled;     // results of switching notification on again
    int readErrors = 0;
    // Off: a plain handler that neither switches notification off nor on.
    bool switchesNotification = true;
    // Closes the port from inside its own notification.
    bool closesPort = false;
    WPARAM lastWParam = 0;
    LPARAM lastLParam = 0;
    std::string received() const;

private:
    int id_;
    int chunk_;
};

// Bytes waiting in the driver's receive side.
UINT InQueue(int id);
// Runs the event loop for ms milliseconds: for what is measured over time.
void RunEventsFor(int ms);
