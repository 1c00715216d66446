#pragma once
#include "station.h"

// An operator at a keyboard: greets, answers every line, and says goodbye
// to BYE, B, 73 or QRT.
class ChatStation : public Station {
public:
    ChatStation(std::string call, std::string op, std::string qth, std::string myCall);
    StationReply greet() override;
    StationReply receive(const std::string& line) override;

private:
    std::string call_, op_, qth_, myCall_;
};
