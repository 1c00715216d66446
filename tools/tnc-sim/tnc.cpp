#include "tnc.h"

#include "state_file.h"
#include "util/control_chars.h"

#include <iostream>

namespace {

constexpr char kControlZ = 0x1a;
constexpr char kBell = 0x07;
constexpr size_t kLineLimit = 256;
// Monitored frames are skipped while this much output waits to go out (held
// by XOFF, or nobody reading), as a TNC with a full buffer drops what it hears.
constexpr size_t kHeldOutputLimit = 64 * 1024;

constexpr std::string_view kBanner = "AEA PK-88 Packet Controller\r"
                                     "AX.25 Level 2 Version 2.0\r"
                                     "Copyright (C) 1986-1991 by Advanced Electronic "
                                     "Applications, Inc.\r"
                                     "Release 23.AUG.91 *\r";

} // namespace

Tnc::Tnc(EventLoop& loop, SerialLine& line, Config config)
    : loop_(loop), line_(line), config_(std::move(config)),
      display_(params_, [this](std::string_view bytes) { line_.send(bytes); }), editor_(kLineLimit),
      link_(loop, Link::Events{
                      [this](const std::string& call) { linkConnected(call); },
                      [this](const std::string&) { say("*** Retry count exceeded"); },
                      [this](const std::string& call) { linkDisconnected(call); },
                      [this](const std::string& text) { display_.data(text); },
                  }),
      store_(MessageStore::PathBeside(config_.statePath)) {}

void Tnc::powerOn() {
    std::vector<std::string> warnings;
    LoadState(config_.statePath, params_, clock_, warnings);
    for (const auto& w : warnings)
        std::cerr << "tnc-sim: " << w << "\n";
    signOn();
    scheduleMonitor();
}

void Tnc::signOn() {
    display_.text("\r\r\r");
    display_.raw(std::string_view(&XON, 1));
    display_.text(kBanner);
    display_.text("\r");
    prompt();
}

// RESTART keeps the parameters, RESET goes back to the factory defaults.
// Either way the TNC starts afresh: links dropped, output no longer held.
void Tnc::restart(bool factoryDefaults) {
    link_.drop();
    if (factoryDefaults) {
        params_.restoreDefaults();
        clock_.setOffset(std::nullopt);
        saveState();
    }
    clock_.powerOn();
    editor_.clear();
    transBuffer_.clear();
    mode_ = Mode::Command;
    line_.hold(false);
    signOn();
}

void Tnc::input(std::string_view bytes) {
    for (char c : bytes)
        inputByte(c);
}

void Tnc::inputByte(char c) {
    // Flow control works in every mode.
    if (c == XOFF) {
        line_.hold(true);
        return;
    }
    if (c == XON) {
        line_.hold(false);
        return;
    }
    switch (mode_) {
    case Mode::Trans:
        transByte(c);
        return;
    case Mode::Command:
        c == ControlC ? controlC() : commandByte(c);
        return;
    case Mode::Converse:
        c == ControlC ? controlC() : converseByte(c);
        return;
    }
}

void Tnc::echo(LineEditor::Edit edit, char c) {
    bool on = params_.on("ECHO");
    switch (edit) {
    case LineEditor::Edit::Added:
        if (on)
            display_.text(std::string_view(&c, 1));
        break;
    case LineEditor::Edit::Erased:
        if (on)
            display_.raw("\b \b");
        break;
    case LineEditor::Edit::LineEnd:
        // Without echo the answer still starts on a line of its own.
        if (on)
            display_.text("\r");
        else
            display_.newLine();
        break;
    case LineEditor::Edit::Ignored:
        break;
    }
}

void Tnc::commandByte(char c) {
    // The autobaud character: accepted at any time and otherwise ignored.
    if (c == '*' && editor_.empty())
        return;
    LineEditor::Edit edit = editor_.take(c);
    echo(edit, c);
    if (edit != LineEditor::Edit::LineEnd)
        return;
    if (editor_.overflowed()) {
        editor_.clear();
        say("?too long");
        prompt();
        return;
    }
    execute(editor_.takeLine());
}

void Tnc::converseByte(char c) {
    if (c == kControlZ) {
        // Ends a mailbox message; goes out with the text typed so far.
        display_.newLine();
        std::string line = editor_.takeLine() + kControlZ;
        if (link_.state() == Link::State::Connected)
            link_.send(std::move(line));
        return;
    }
    LineEditor::Edit edit = editor_.take(c);
    echo(edit, c);
    // A full line goes out as a packet of its own.
    bool send =
        edit == LineEditor::Edit::LineEnd || (edit == LineEditor::Edit::Added && editor_.full());
    if (!send)
        return;
    std::string line = editor_.takeLine();
    // Not connected, a line would go out as an unproto packet: nothing comes back.
    if (link_.state() == Link::State::Connected)
        link_.send(std::move(line));
}

// Transparent mode: no echo, no editing; three COMMAND characters in a row
// return to command mode.
void Tnc::transByte(char c) {
    if (c == ControlC) {
        if (++transCommandChars_ == 3) {
            transBuffer_.clear();
            enterCommandMode();
        }
        return;
    }
    transCommandChars_ = 0;
    if (c != '\r') {
        if (transBuffer_.size() < kLineLimit)
            transBuffer_ += c;
        return;
    }
    if (link_.state() == Link::State::Connected)
        link_.send(transBuffer_);
    transBuffer_.clear();
}

void Tnc::controlC() {
    if (mode_ == Mode::Command) {
        // In command mode it only throws away a half-typed line.
        if (!editor_.empty()) {
            editor_.clear();
            display_.newLine();
            prompt();
        }
        return;
    }
    editor_.clear();
    enterCommandMode();
}

void Tnc::enterCommandMode() {
    mode_ = Mode::Command;
    transCommandChars_ = 0;
    display_.newLine();
    prompt();
}

void Tnc::prompt() {
    display_.text("cmd:");
}

void Tnc::say(std::string_view line) {
    display_.text(std::string(line) + "\r");
}

void Tnc::saveState() {
    std::string error;
    if (!SaveState(config_.statePath, params_, clock_, error))
        std::cerr << "tnc-sim: " << error << "\n";
}

std::string Tnc::connectStamp() const {
    if (!params_.on("CONSTAMP"))
        return {};
    std::string date = params_.on("DAYSTAMP") ? clock_.dateStamp() : std::string();
    return (date.empty() ? "" : date + " ") + clock_.timeStamp() + " ";
}

void Tnc::linkConnected(const std::string& call) {
    if (params_.on("CBELL"))
        display_.raw(std::string_view(&kBell, 1));
    say(connectStamp() + "*** CONNECTED to " + call);
    if (mode_ == Mode::Command) {
        editor_.clear();
        mode_ = Mode::Converse;
    }
}

void Tnc::linkDisconnected(const std::string& call) {
    say(connectStamp() + "*** DISCONNECTED: " + call);
    if (mode_ != Mode::Command) {
        editor_.clear();
        transBuffer_.clear();
        enterCommandMode();
    }
}

void Tnc::scheduleMonitor() {
    if (config_.monitorIntervalMs <= 0)
        return;
    loop_.after(traffic_.nextInterval(config_.monitorIntervalMs), [this] {
        showMonitoredFrame();
        scheduleMonitor();
    });
}

void Tnc::showMonitoredFrame() {
    // A frame never cuts into a line being typed; it waits for the next turn.
    if (mode_ == Mode::Trans || !editor_.empty() || line_.pending() > kHeldOutputLimit)
        return;
    bool connected = link_.state() != Link::State::Disconnected;
    int level = params_.number(connected ? "MCON" : "MONITOR");
    auto frame = traffic_.next(level);
    if (!frame)
        return;
    MonitorLines lines = FormatFrame(*frame, params_, clock_, level);
    display_.text(lines.header);
    display_.data(lines.info);
}
