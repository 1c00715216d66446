/*
 * Decides which simulated station answers a connect to a call. MakeStation looks at the base call
 * that BaseCall gives. A base ending in BBS gets a BbsStation that shares the context's message
 * store. A base found in the operator table gets a ChatStation with that operator's name and
 * place. Any other call gets null. StationRoster builds the help text from the same table.
 */
#include "station.h"

#include "bbs_station.h"
#include "callsign.h"
#include "chat_station.h"

#include <array>

namespace {

struct Operator {
    std::string_view call, name, qth;
};

// Stations with someone at the keyboard. They also appear in the monitored
// traffic, so a user can connect to what they hear.
constexpr std::array kOperators = {
    Operator{"W2JUP", "Jim", "Princeton NJ"},
    Operator{"KA2DEW", "Dave", "Hudson NY"},
    Operator{"WB2OSZ", "John", "Lexington MA"},
};

} // namespace

std::unique_ptr<Station> MakeStation(const std::string& call, const StationContext& context) {
    std::string_view base = BaseCall(call);
    // The BBS test comes before the table, so an ending of BBS always wins over a table entry.
    if (base.ends_with("BBS"))
        return std::make_unique<BbsStation>(call, context.myCall, context.store);
    for (const auto& op : kOperators)
        if (op.call == base)
            return std::make_unique<ChatStation>(call, std::string(op.name), std::string(op.qth),
                                                 context.myCall);
    return nullptr;
}

std::vector<std::string> StationRoster() {
    std::vector<std::string> roster;
    for (const auto& op : kOperators)
        roster.push_back(std::string(op.call) + " - " + std::string(op.name) +
                         ", answers every line");
    roster.emplace_back(
        "N0BBS (or any call ending in BBS) - a BBS that takes messages ended by /EX");
    roster.emplace_back("any other call - nobody answers: \"*** Retry count exceeded\"");
    return roster;
}
