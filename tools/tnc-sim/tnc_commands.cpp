// The command interpreter of the simulated TNC.
#include "call_path.h"
#include "command_table.h"
#include "param_table.h"
#include "param_value.h"
#include "text_util.h"
#include "tnc.h"

#include <algorithm>

namespace {

// An empty value is shown as the bare name, with no trailing blank.
std::string shown(std::string_view name, const std::string& value) {
    return std::string(name) + (value.empty() ? "" : " " + value);
}

} // namespace

void Tnc::execute(const std::string& line) {
    CommandWords words = SplitCommand(line);
    After after = After::Prompt;
    // Commands are looked up before parameters, so a word that matches both runs the command. An
    // empty line gives no message, only a fresh prompt.
    if (auto command = FindCommand(words.word))
        after = runCommand(*command, words.rest);
    else if (const ParamDef* def = FindParam(words.word))
        after = paramCommand(*def, words.rest);
    else if (!words.word.empty())
        say("?What?");
    // A command that left command mode, such as CONVERSE, gets no prompt even if it asked for one.
    if (after == After::Prompt && mode_ == Mode::Command)
        prompt();
}

Tnc::After Tnc::runCommand(Command command, std::string_view rest) {
    switch (command) {
    case Command::Connect:
        return connectCommand(rest);
    case Command::Disconnect:
        return disconnectCommand();
    case Command::Daytime:
        return daytimeCommand(rest);
    case Command::Display:
        return displayCommand();
    case Command::TClear:
        radio_->clearTransmit();
        return After::Prompt;
    case Command::Converse:
    case Command::Trans:
    case Command::Reset:
    case Command::Restart:
        return modeCommand(command, rest);
    }
    return After::Prompt;
}

// Commands that leave command mode or start the TNC afresh; they take no
// arguments and show no prompt of their own.
Tnc::After Tnc::modeCommand(Command command, std::string_view rest) {
    // Any argument at all is refused with "?too many", and the mode stays as it was.
    if (!TrimSeparators(rest).empty()) {
        say("?too many");
        return After::Prompt;
    }
    if (command == Command::Converse) {
        mode_ = Mode::Converse;
    } else if (command == Command::Trans) {
        mode_ = Mode::Trans;
        transCommandChars_ = 0;
    } else {
        // RESET brings back the factory defaults and RESTART keeps the parameters. Either way,
        // restart prints its own sign-on and prompt.
        restart(command == Command::Reset);
    }
    return After::NoPrompt;
}

Tnc::After Tnc::paramCommand(const ParamDef& def, std::string_view rest) {
    // A parameter name with no value shows the current setting and changes nothing.
    if (TrimSeparators(rest).empty()) {
        say(shown(def.name, params_.get(def)));
        return After::Prompt;
    }
    ParsedValue value = ParseValue(def, rest);
    if (!value.ok()) {
        say(value.error);
        return After::Prompt;
    }
    // This is checked after parsing, so a bad value is reported even while a link is up.
    if (def.name == "MYCALL" && radio_->state() != LinkState::Disconnected) {
        say("?not while connected");
        return After::Prompt;
    }
    std::string old = params_.get(def);
    params_.set(def, value.value);
    say(shown(std::string(def.name) + " was", old));
    say(shown(std::string(def.name) + " now", value.value));
    if (def.portSetting)
        say("Serial port configuration will change on next RESTART");
    // Every accepted change is saved at once. The radio side and the beacon timer are then
    // refreshed, because both read the parameters; scheduleBeacon does nothing if BEACON and BTEXT
    // are unchanged.
    saveState();
    radio_->configure();
    scheduleBeacon();
    return After::Prompt;
}

std::string Tnc::linkState() const {
    switch (radio_->state()) {
    case LinkState::Disconnected:
        return "DISCONNECTED";
    case LinkState::Connecting:
        return "CONNECT in progress to " + radio_->peer();
    case LinkState::Connected:
        return "CONNECTED to " + radio_->peer();
    case LinkState::Disconnecting:
        return "DISCONNECT in progress from " + radio_->peer();
    }
    return {};
}

// Connect CALL [VIA DIGI,...]: the radio side takes the path as given.
Tnc::After Tnc::connectCommand(std::string_view rest) {
    // CONNECT with no argument only reports the link state.
    if (TrimSeparators(rest).empty()) {
        say("Link state is: " + linkState());
        return After::Prompt;
    }
    // The path is limited by the smaller of the TNC's digipeater limit and the radio side's limit.
    ParsedPath parsed = ParseCallPath(rest, std::min(kMaxDigipeaters, radio_->maxDigipeaters()));
    if (!parsed.ok()) {
        say(parsed.error);
        return After::Prompt;
    }
    // The path is parsed first, so a bad path is reported even while a link is up.
    if (radio_->state() != LinkState::Disconnected) {
        say("?not while connected");
        return After::Prompt;
    }
    radio_->connect(parsed.path.call, parsed.path.via);
    return After::Prompt;
}

Tnc::After Tnc::disconnectCommand() {
    if (radio_->state() == LinkState::Disconnected)
        say("?not connected");
    else
        radio_->disconnect();
    return After::Prompt;
}

Tnc::After Tnc::daytimeCommand(std::string_view rest) {
    if (TrimSeparators(rest).empty()) {
        // The date and time are shown only once DAYTIME has set the clock.
        say(clock_.isSet() ? "DAYTIME " + clock_.show() : "?clock not set");
        return After::Prompt;
    }
    // A valid setting is saved so that the offset survives a restart. It gives no message of its
    // own, only the prompt that follows.
    if (clock_.set(rest))
        saveState();
    else
        say("?bad");
    return After::Prompt;
}

Tnc::After Tnc::displayCommand() {
    // Lists every parameter in AllParams order, using the same format as the single-parameter
    // query.
    for (const auto& def : AllParams())
        say(shown(def.name, params_.get(def)));
    return After::Prompt;
}
