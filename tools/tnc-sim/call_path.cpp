/*
 * Parses and prints a destination call with an optional digipeater list, as in "W2JUP VIA
 * WIDE1-1,RELAY".
 */
#include "call_path.h"

#include "callsign.h"
#include "text_util.h"

std::string CallPath::text() const {
    std::string out = call;
    for (std::size_t i = 0; i < via.size(); ++i)
        out += (i == 0 ? " VIA " : ",") + via[i];
    return out;
}

ParsedPath ParseCallPath(std::string_view text, std::size_t maxDigipeaters) {
    ParsedPath parsed;
    auto args = SplitArgs(text);
    if (args.empty()) {
        parsed.error = "?not enough";
        return parsed;
    }
    auto call = NormalizeCall(args[0]);
    if (!call) {
        parsed.error = "?callsign";
        return parsed;
    }
    parsed.path.call = *call;
    if (args.size() == 1)
        return parsed;
    std::string word = Upper(args[1]);
    bool via = word == "V" || word == "VIA";
    // A second word other than V or VIA gives "?bad"; VIA with nothing after it gives "?not
    // enough".
    if (!via || args.size() < 3) {
        parsed.error = via ? "?not enough" : "?bad";
        return parsed;
    }
    // The count is checked before any digipeater call, so too many digipeaters is reported ahead
    // of a bad call among them.
    if (args.size() - 2 > maxDigipeaters) {
        parsed.error = "?too many";
        return parsed;
    }
    for (std::size_t i = 2; i < args.size(); ++i) {
        auto digi = NormalizeCall(args[i]);
        if (!digi) {
            parsed.error = "?callsign";
            return parsed;
        }
        parsed.path.via.push_back(*digi);
    }
    return parsed;
}
