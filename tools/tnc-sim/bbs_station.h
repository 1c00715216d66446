#pragma once
#include "message_store.h"
#include "station.h"

// A small bulletin board: greets, prompts, lists and reads messages, and
// takes a message as lines ended by "/EX" alone (any case) or control-Z.
// "S CALL" asks for a subject first; any other line that is not a command
// starts a message to the BBS itself, so that a plain upload arrives too.
class BbsStation : public Station {
public:
    BbsStation(std::string call, std::string myCall, MessageStore* store);
    StationReply greet() override;
    StationReply receive(const std::string& line) override;

private:
    enum class State { Command, Subject, Body };

    StationReply command(const std::string& line);
    StationReply subject(const std::string& line);
    StationReply body(const std::string& line);
    StationReply startMessage(std::string to, bool askSubject);
    StationReply list() const;
    StationReply read(const std::string& number) const;
    StationReply finish();
    StationReply withPrompt(std::vector<std::string> lines) const;

    std::string call_, myCall_;
    MessageStore* store_;
    State state_ = State::Command;
    MessageStore::Message draft_;
};
