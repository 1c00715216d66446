/*
 * Answers the connected user's lines as a small BBS. receive hands each line to command, subject
 * or body according to state_. startMessage opens a draft and moves to Subject or Body, and finish
 * stores the draft and returns to Command. Replies that wait for a command end with the prompt
 * through withPrompt, while lines taken into a message body get an empty reply. The MessageStore
 * may be null, and then listing shows no messages and storing fails with a notice.
 */
#include "bbs_station.h"

#include "callsign.h"
#include "text_util.h"

#include <cstdio>
#include <ctime>
#include <iostream>

namespace {

// Control-Z ends a subject or body; in command state, a line holding it gets only the prompt.
constexpr char kControlZ = 0x1a;
constexpr const char* kPrompt = "ENTER COMMAND: B,H,L,R,S >";
constexpr const char* kEnterText = "Enter message, ^Z (CTRL-Z) or /EX to end";
// list shows only the newest this many messages.
constexpr size_t kListed = 10;

std::string localTime() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    // Time stamp for stored messages, in local time.
    std::strftime(buf, sizeof buf, "%y-%b-%d %H:%M:%S", &tm);
    return buf;
}

bool isSendCommand(const std::string& word) {
    // Each of S, SP, SB and ST starts a message the same way.
    return word == "S" || word == "SP" || word == "SB" || word == "ST";
}

} // namespace

BbsStation::BbsStation(std::string call, std::string myCall, MessageStore* store)
    : call_(std::move(call)), myCall_(std::move(myCall)), store_(store) {}

StationReply BbsStation::withPrompt(std::vector<std::string> lines) const {
    lines.emplace_back(kPrompt);
    return {std::move(lines)};
}

StationReply BbsStation::greet() {
    // The message count in the greeting is 0 when there is no store.
    size_t count = store_ ? store_->load().size() : 0;
    return withPrompt({"[PK88SIM-1.0-H$]",
                       "Hello " + myCall_ + ", welcome to the " + call_ + " BBS.",
                       std::to_string(count) + " messages on file."});
}

StationReply BbsStation::receive(const std::string& line) {
    switch (state_) {
    case State::Command:
        return command(line);
    case State::Subject:
        return subject(line);
    case State::Body:
        return body(line);
    }
    // Reached only if state_ holds a value outside the enum, and it gives an empty reply.
    return {};
}

StationReply BbsStation::command(const std::string& line) {
    auto args = SplitArgs(line);
    // An empty line, or any line holding control-Z, just repeats the prompt.
    if (args.empty() || line.find(kControlZ) != std::string::npos)
        return withPrompt({});
    std::string word = Upper(args[0]);
    if (word == "H" || word == "HELP" || word == "?")
        return withPrompt({"B - bye", "L - list messages", "R n - read message n",
                           "S CALL - send a message to CALL, ended by /EX or ^Z"});
    if (word == "L" || word == "LIST")
        return list();
    // R without exactly one argument falls through and becomes message text.
    if ((word == "R" || word == "READ") && args.size() == 2)
        return read(args[1]);
    if (word == "B" || word == "BYE")
        return {{"73 de " + call_ + ", call again."}, true};
    if (isSendCommand(word)) {
        if (args.size() < 2)
            return withPrompt({"?Send to whom? S CALL"});
        if (auto to = NormalizeCall(args[1]))
            return startMessage(*to, true);
        return withPrompt({"?Bad call sign " + args[1]});
    }
    // A stray /EX outside a message gets just the prompt.
    if (EqualsNoCase(TrimSeparators(line), "/EX"))
        return withPrompt({});
    // Any other line begins a message to the BBS's own call and is its first body line. body
    // cannot finish here, because /EX and control-Z lines were handled above, so the reply is the
    // enter-text line alone.
    StationReply reply = startMessage(call_, false);
    StationReply more = body(line);
    reply.lines.insert(reply.lines.end(), more.lines.begin(), more.lines.end());
    return reply;
}

StationReply BbsStation::startMessage(std::string to, bool askSubject) {
    // The draft is reset, so nothing from an earlier message carries over.
    draft_ = MessageStore::Message{};
    draft_.bbs = call_;
    draft_.from = myCall_;
    draft_.to = std::move(to);
    state_ = askSubject ? State::Subject : State::Body;
    return {{askSubject ? "Subject:" : kEnterText}};
}

StationReply BbsStation::subject(const std::string& line) {
    auto z = line.find(kControlZ);
    // substr with npos keeps the whole line; a control-Z in the subject stores the message with no
    // body.
    draft_.subject = line.substr(0, z);
    if (z != std::string::npos)
        return finish();
    state_ = State::Body;
    return {{kEnterText}};
}

StationReply BbsStation::body(const std::string& line) {
    // /EX is matched after trimming separators and ignoring case.
    if (EqualsNoCase(TrimSeparators(line), "/EX"))
        return finish();
    auto z = line.find(kControlZ);
    if (z == std::string::npos) {
        draft_.lines.push_back(line);
        return {};
    }
    // Text before the control-Z is kept; a control-Z alone adds no line.
    if (z > 0)
        draft_.lines.push_back(line.substr(0, z));
    return finish();
}

StationReply BbsStation::finish() {
    state_ = State::Command;
    draft_.when = localTime();
    std::string error = "no message file";
    // store returns the new number, or 0 with error filled in; with no store, the default error
    // text is shown.
    int number = store_ ? store_->store(draft_, error) : 0;
    if (number == 0) {
        std::cerr << "tnc-sim: " << error << "\n";
        return withPrompt({"*** Message not stored: " + error});
    }
    return withPrompt({"Msg " + std::to_string(number) + " stored"});
}

StationReply BbsStation::list() const {
    auto all = store_ ? store_->load() : std::vector<MessageStore::Message>{};
    if (all.empty())
        return withPrompt({"No messages."});
    std::vector<std::string> lines{"Msg#  From    To      Subject"};
    // With 25 messages, first is 15, so the messages at indices 15 to 24 are listed.
    size_t first = all.size() > kListed ? all.size() - kListed : 0;
    for (size_t i = first; i < all.size(); ++i) {
        const auto& m = all[i];
        char buf[160];
        // The subject is cut at 60 characters, and snprintf truncates any row longer than buf.
        std::snprintf(buf, sizeof buf, "%-5d %-7s %-7s %.60s", m.number, m.from.c_str(),
                      m.to.c_str(), m.subject.c_str());
        lines.emplace_back(buf);
    }
    return withPrompt(std::move(lines));
}

StationReply BbsStation::read(const std::string& number) const {
    auto all = store_ ? store_->load() : std::vector<MessageStore::Message>{};
    for (const auto& m : all) {
        // The argument is compared as text with the number's decimal form, so "07" does not find
        // message 7.
        if (std::to_string(m.number) != number)
            continue;
        std::vector<std::string> lines{"Msg " + number + " from " + m.from + " to " + m.to,
                                       "Subject: " + m.subject};
        lines.insert(lines.end(), m.lines.begin(), m.lines.end());
        return withPrompt(std::move(lines));
    }
    return withPrompt({"Msg " + number + " not found."});
}
