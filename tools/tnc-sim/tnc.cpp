#include "tnc.h"

#include "param_value.h"
#include "simulated_radio.h"
#include "state_file.h"
#include "text_util.h"
#include "util/control_chars.h"

#include <iostream>
#include <utility>

namespace {

constexpr char kControlZ = 0x1a;
constexpr char kBell = 0x07;
constexpr size_t kLineLimit = 256;
// Monitored frames are skipped while this much output waits to go out (held
// by XOFF, or nobody reading), as a TNC with a full buffer drops what it hears.
constexpr size_t kHeldOutputLimit = 64 * 1024;
// BEACON counts in tens of seconds.
constexpr int kBeaconUnitMs = 10'000;

constexpr std::string_view kBanner = "AEA PK-88 Packet Controller\r"
                                     "AX.25 Level 2 Version 2.0\r"
                                     "Copyright (C) 1986-1991 by Advanced Electronic "
                                     "Applications, Inc.\r"
                                     "Release 23.AUG.91 *\r";

} // namespace

Tnc::Tnc(EventLoop& loop, SerialLine& line, Config config, const RadioMaker& makeRadio)
    : loop_(loop), line_(line), config_(std::move(config)),
      display_(params_, [this](std::string_view bytes) { line_.send(bytes); }), editor_(kLineLimit),
      radio_(makeRadio ? makeRadio(params_)
                       : std::make_unique<SimulatedRadio>(loop, params_, config_.statePath,
                                                          config_.monitorIntervalMs)) {
    radio_->setEvents(radioEvents());
}

Radio::Events Tnc::radioEvents() {
    return Radio::Events{
        [this](const std::string& call) { linkConnected(call); },
        [this](const std::string&) { say("*** Retry count exceeded"); },
        [this](const std::string& call) { say("*** " + call + " busy"); },
        [this](const std::string& call) { linkDisconnected(call); },
        [this](const std::string& text) { display_.data(text); },
        [this](const MonitorFrame& frame) { showHeard(frame); },
        [this](const std::string& line) { say(line); },
        [this](bool hold) { holdTerminal(hold); },
    };
}

void Tnc::powerOn() {
    std::vector<std::string> warnings;
    LoadState(config_.statePath, params_, clock_, warnings);
    for (const auto& w : warnings)
        std::cerr << "tnc-sim: " << w << "\n";
    signOn();
    radio_->start();
    scheduleBeacon();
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
    radio_->drop();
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
    terminalHeld_ = false; // the sign-on's XON lets the terminal go
    signOn();
    radio_->configure();
    scheduleBeacon();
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
        sendLine(editor_.takeLine() + kControlZ, false);
        return;
    }
    LineEditor::Edit edit = editor_.take(c);
    echo(edit, c);
    // A full line goes out as a packet of its own.
    bool send =
        edit == LineEditor::Edit::LineEnd || (edit == LineEditor::Edit::Added && editor_.full());
    if (!send)
        return;
    sendLine(editor_.takeLine(), edit == LineEditor::Edit::LineEnd);
}

// Connected, a line goes to the peer; not connected, out as an unproto packet.
// ACRPACK puts the CR typed at its end into the packet.
void Tnc::sendLine(std::string line, bool lineEnd) {
    if (lineEnd && params_.on("ACRPACK"))
        line += '\r';
    if (radio_->state() == LinkState::Connected)
        radio_->send(std::move(line));
    else if (radio_->state() == LinkState::Disconnected)
        radio_->sendUnproto(unprotoPath(), line);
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
    sendLine(std::exchange(transBuffer_, {}), true);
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

// Held by the radio side (its transmit queue is full): XOFF goes to the
// terminal ahead of anything waiting, and XON once there is room again.
void Tnc::holdTerminal(bool hold) {
    if (hold == terminalHeld_)
        return;
    terminalHeld_ = hold;
    line_.sendAhead(hold ? XOFF : XON);
}

void Tnc::showHeard(const MonitorFrame& frame) {
    heardSinceBeacon_ = true;
    // A frame never cuts into a line being typed; the TNC lets it go.
    if (mode_ == Mode::Trans || !editor_.empty() || line_.pending() > kHeldOutputLimit)
        return;
    bool connected = radio_->state() != LinkState::Disconnected;
    int level = params_.number(connected ? "MCON" : "MONITOR");
    if (level == 0 || MonitorLevelOf(frame.type) > level)
        return;
    MonitorLines lines = FormatFrame(frame, params_, clock_, level);
    display_.text(lines.header);
    display_.data(lines.info);
}

// BEACON EVERY n sends BTEXT every n times ten seconds; AFTER n only when
// something was heard on the channel since the last one.
void Tnc::scheduleBeacon() {
    std::string setting = params_.get("BEACON") + "|" + params_.get("BTEXT");
    if (setting == beaconSetting_ && beaconTimer_)
        return;
    beaconSetting_ = setting;
    if (beaconTimer_)
        loop_.cancel(beaconTimer_);
    beaconTimer_ = 0;
    auto words = SplitArgs(params_.get("BEACON"));
    auto tens = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
    if (!tens || *tens <= 0 || params_.get("BTEXT").empty())
        return;
    beaconTimer_ = loop_.after(std::chrono::milliseconds(*tens * kBeaconUnitMs), [this] {
        beaconTimer_ = 0;
        beacon();
        scheduleBeacon();
    });
}

void Tnc::beacon() {
    bool after = params_.get("BEACON").starts_with("AFTER");
    if (after && !heardSinceBeacon_)
        return;
    heardSinceBeacon_ = false;
    radio_->sendUnproto(unprotoPath(), params_.get("BTEXT"));
}

// Unproto lines and beacons go along the UNPROTO path.
CallPath Tnc::unprotoPath() const {
    return ParseCallPath(params_.get("UNPROTO"), kMaxDigipeaters).path;
}
