#pragma once
#include "event_loop.h"

#include <functional>
#include <string>
#include <string_view>

// The TNC's terminal port: a tty (pty slave or serial device) in raw mode.
// Output goes through a queue that XOFF holds and XON releases without loss,
// optionally paced at a baud rate (10 bits per byte).
class SerialLine {
public:
    using ReadHandler = std::function<void(std::string_view)>;
    using HangupHandler = std::function<void()>;

    SerialLine(EventLoop& loop, int baud);
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Opens and configures path; on failure returns false and says why in error.
    bool open(const std::string& path, std::string& error);
    void onRead(ReadHandler fn) { onRead_ = std::move(fn); }
    void onHangup(HangupHandler fn) { onHangup_ = std::move(fn); }

    void send(std::string_view bytes);
    // A flow control byte for the terminal: goes ahead of the queue, even
    // while our own output is held.
    void sendAhead(char c);
    void hold(bool on);
    // Reads what the terminal has already sent, once the loop has stopped:
    // a command sent just before a stop is still carried out.
    void takeWaitingInput();
    bool held() const { return held_; }
    size_t pending() const { return out_.size(); }

private:
    void onEvents(short revents);
    void readInput();
    void flush();
    void writeAhead();
    void writeSome(size_t limit);
    void schedulePacedWrite();
    void updateWatch();
    void hangup();

    EventLoop& loop_;
    int fd_ = -1;
    int baud_ = 0;
    bool held_ = false;
    bool paceTimerArmed_ = false;
    bool hungUp_ = false;
    std::string out_;
    std::string ahead_;
    ReadHandler onRead_;
    HangupHandler onHangup_;
};
