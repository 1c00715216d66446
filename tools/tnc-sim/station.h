#pragma once
#include <memory>
#include <string>
#include <vector>

class MessageStore;

// What a simulated station sends back: lines of text (without line ends),
// and whether it then ends the contact.
struct StationReply {
    std::vector<std::string> lines;
    bool hangUp = false;
};

// A station at the far end of a link.
class Station {
public:
    virtual ~Station() = default;
    virtual StationReply greet() = 0;
    // One line sent over the link; a control-Z (0x1A) in it ends a message.
    virtual StationReply receive(const std::string& line) = 0;
};

struct StationContext {
    std::string myCall;            // who is calling: the TNC's MYCALL
    MessageStore* store = nullptr; // where a BBS keeps what it is sent
};

// The station that answers a connect to call, or null when nobody does
// (the connect then runs out of retries).
std::unique_ptr<Station> MakeStation(const std::string& call, const StationContext& context);

// The roster, for --help: "W2JUP", "N0BBS", ...
std::vector<std::string> StationRoster();
