#pragma once
// One open port: its device, transmit queue, error flags and notification.
#include "platform/comm/comm.h"
#include "platform/comm/device_open.h"
#include "platform/comm/line_errors.h"
#include "platform/comm/tx_queue.h"

#include <memory>
#include <optional>
#include <string>

class QSocketNotifier;

class Port : public std::enable_shared_from_this<Port> {
public:
    Port(int id, std::string name, OpenedDevice device, UINT cbInQueue, UINT cbOutQueue);
    ~Port();
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    // Why the line went away, naming the device; empty while it is up.
    const std::string& failure() const { return failure_; }

    int setState(const DCB& dcb);
    // Raw bytes in both directions, line settings left as they are.
    void makeRaw();
    DCB state() const;

    int write(const char* data, int n);
    int transmitChar(char ch);
    void flushTransmit();

    int read(char* buf, int n);
    void flushReceive();
    int takeErrors(COMSTAT* stat);

    BOOL enableNotification(HWND hwnd);

    // Sends what is queued (bounded wait), stops the simulator, lets go of
    // the device. The object may outlive this while a notification it sent
    // is still being handled.
    void close();

private:
    void drain();
    void sendRemaining();
    // The simulator's line is a pty, where the kernel cannot do XON/XOFF for
    // us: with fOutX set, XON and XOFF from the TNC are taken out of the data
    // and hold or release the transmit queue here instead.
    bool softwareFlow() const { return sim_ && dcb_.fOutX; }
    int takeFlowControl(char* buf, int n);
    void fail(const std::string& why);
    bool hungUp() const;

    // Notification through the Qt event loop (port_notify.cpp).
    void watchWrites();
    void armReads(bool on);
    void onReadable();
    void watchSimulator();
    void onSimulatorEnded();
    void retireWatches();

    int id_;
    std::string name_;
    std::string path_;
    std::string target_; // the device path_ led to at the opening
    int fd_;
    bool plainFile_;
    bool tty_;
    bool pty_;
    std::unique_ptr<SimChild> sim_;

    DCB dcb_{};
    UINT inQueueSize_;
    TxQueue tx_;
    std::optional<char> priority_; // TransmitCommChar's byte, ahead of the queue
    bool txHeld_ = false;          // XOFF received (software flow only)
    LineErrorCounter lineErrors_;
    int errors_ = 0;

    bool failed_ = false;           // the device went away
    std::string failure_;           // ... and why
    bool readErrorPending_ = false; // ... and ReadComm has not said so yet
    bool closed_ = false;

    HWND hwnd_ = nullptr;
    int dispatchDepth_ = 0; // notifications being handled right now
    long passBudget_ = -1;  // bytes ReadComm may still hand out in this pass; -1 no pass
    bool drainedInPass_ = false;
    std::unique_ptr<QSocketNotifier> readWatch_;
    std::unique_ptr<QSocketNotifier> writeWatch_;
    std::unique_ptr<QSocketNotifier> simWatch_;
};
