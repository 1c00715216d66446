/*
 * Simulates a chat partner that greets by name, echoes each nonblank line back, and ends the
 * contact on a sign-off word.
 */
#include "chat_station.h"

#include "text_util.h"

ChatStation::ChatStation(std::string call, std::string op, std::string qth, std::string myCall)
    : call_(std::move(call)), op_(std::move(op)), qth_(std::move(qth)), myCall_(std::move(myCall)) {
}

StationReply ChatStation::greet() {
    return {{"Hello " + myCall_ + ", this is " + op_ + " at " + call_ + " in " + qth_ + ".",
             "Go ahead; BYE ends the contact."}};
}

StationReply ChatStation::receive(const std::string& line) {
    // Every 0x1A byte is stripped first, so it neither spoils the sign-off match nor shows in the
    // echo.
    std::string text;
    for (char c : line)
        if (c != 0x1a)
            text += c;
    std::string word = Upper(TrimSeparators(text));
    if (word.empty())
        return {};
    if (word == "BYE" || word == "B" || word == "73" || word == "QRT")
        return {{"73 de " + call_ + ", thanks for the contact."}, true};
    return {{call_ + " copies: " + text}};
}
