/*
 * Turns the argument text of a parameter command into the canonical text that Params stores, or
 * into the TNC's short error string. ParseValue dispatches on the entry's kind to one parser per
 * kind. Most parsers split the text into words with SplitArgs, check the word count, uppercase
 * keywords and normalize call signs, so equal inputs are stored alike: "yes" and "On" both become
 * "ON", and "$1E" becomes "30". ParseNumber is the shared reader for decimal and $hex numbers.
 */
#include "param_value.h"

#include "call_path.h"
#include "callsign.h"
#include "text_util.h"

#include <array>
#include <cctype>
#include <climits>
#include <vector>

namespace {

// The largest number of calls a DFROM YES or NO list may carry.
constexpr size_t kMaxDfromCalls = 8;
// The only rates TBAUD accepts; parseBaud checks these after the entry's 110..19200 range.
constexpr std::array kTerminalRates = {110, 300, 600, 1200, 2400, 4800, 9600, 19200};

// A result with an empty value and the given error; ok() is false because error is not empty.
ParsedValue fail(std::string error) {
    return ParsedValue{{}, std::move(error)};
}

ParsedValue good(std::string value) {
    return ParsedValue{std::move(value), {}};
}

// Exactly one argument, or the TNC's complaint about the count.
std::optional<ParsedValue> needOneArg(const std::vector<std::string>& args) {
    if (args.empty())
        return fail("?not enough");
    if (args.size() > 1)
        return fail("?too many");
    // nullopt means the count is right, so callers can write "if (auto error = needOneArg(args))".
    return std::nullopt;
}

// The value is stored in decimal, whatever form it was typed in: "$FF" for PACLEN (0..255) becomes
// "255". An oversized number comes back from ParseNumber as INT_MAX and fails here with ?range
// rather than ?bad.
ParsedValue parseRangedNumber(std::string_view text, int lo, int hi) {
    auto n = ParseNumber(text);
    if (!n)
        return fail("?bad");
    if (*n < lo || *n > hi)
        return fail("?range");
    return good(std::to_string(*n));
}

ParsedValue parseNumber(const ParamDef& def, std::string_view text) {
    auto args = SplitArgs(text);
    if (auto error = needOneArg(args))
        return *error;
    return parseRangedNumber(args[0], def.lo, def.hi);
}

// The comparison is made on text, which works because parseNumber has already rewritten the value
// in plain decimal: "$4B0" becomes "1200" and is accepted, while "1000" passes the range but is in
// no list, so it gets ?range.
ParsedValue parseBaud(const ParamDef& def, std::string_view text) {
    ParsedValue v = parseNumber(def, text);
    if (!v.ok())
        return v;
    for (int rate : kTerminalRates)
        if (std::to_string(rate) == v.value)
            return v;
    return fail("?range");
}

// YES and NO are stored as ON and OFF, so Params::on needs to compare against only one word.
ParsedValue parseOnOff(std::string_view text) {
    auto args = SplitArgs(text);
    if (auto error = needOneArg(args))
        return *error;
    std::string word = Upper(args[0]);
    if (word == "ON" || word == "YES")
        return good("ON");
    if (word == "OFF" || word == "NO")
        return good("OFF");
    return fail("?bad");
}

bool isClearMark(std::string_view word) {
    return word == "%" || word == "&";
}

// Unlike the other kinds, no argument at all is accepted here and clears the call; so do % and &.
ParsedValue parseCall(std::string_view text) {
    auto args = SplitArgs(text);
    if (args.empty())
        return good("");
    if (args.size() > 1)
        return fail("?too many");
    if (isClearMark(args[0]))
        return good("");
    auto call = NormalizeCall(args[0]);
    return call ? good(*call) : fail("?callsign");
}

// Only trailing blanks are trimmed; leading ones stay in the text. OFF is compared without regard
// to case, so a text that is just "off" cannot be stored. The length limit hi is checked after
// trimming.
ParsedValue parseText(const ParamDef& def, std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // The terminal program sends OFF for "no text"; % and & clear it too.
    if (EqualsNoCase(text, "OFF") || isClearMark(text))
        return good("");
    if (text.size() > static_cast<size_t>(def.hi))
        return fail("?too long");
    return good(std::string(text));
}

// An optional mode word (EVERY, E, AFTER, A) is followed by one number; a bare number means EVERY.
// For example, "a 10" gives "AFTER 10", "30" gives "EVERY 30", "E" alone gives ?not enough and "X
// 5" gives ?bad.
ParsedValue parseBeacon(const ParamDef& def, std::string_view text) {
    auto args = SplitArgs(text);
    if (args.empty())
        return fail("?not enough");
    std::string mode = "EVERY";
    size_t next = 0;
    std::string word = Upper(args[0]);
    if (word == "EVERY" || word == "E" || word == "AFTER" || word == "A") {
        mode = word[0] == 'E' ? "EVERY" : "AFTER";
        next = 1;
    } else if (!ParseNumber(args[0])) {
        return fail("?bad");
    }
    if (args.size() <= next)
        return fail("?not enough");
    if (args.size() > next + 1)
        return fail("?too many");
    ParsedValue n = parseRangedNumber(args[next], def.lo, def.hi);
    return n.ok() ? good(mode + " " + n.value) : n;
}

// ALL or NONE must stand alone; YES or NO needs 1 to 8 calls, stored as "YES " followed by the
// normalized calls joined with commas.
ParsedValue parseDfrom(std::string_view text) {
    auto args = SplitArgs(text);
    if (args.empty())
        return fail("?not enough");
    std::string choice = Upper(args[0]);
    if (choice == "ALL" || choice == "NONE")
        return args.size() == 1 ? good(choice) : fail("?too many");
    if (choice != "YES" && choice != "NO")
        return fail("?need ALL/NONE/YES/NO");
    if (args.size() == 1)
        return fail("?not enough");
    // args.size() - 1 is the number of calls, so nine calls give ?too many.
    if (args.size() - 1 > kMaxDfromCalls)
        return fail("?too many");
    std::string value = choice + " ";
    for (size_t i = 1; i < args.size(); ++i) {
        auto call = NormalizeCall(args[i]);
        if (!call)
            return fail("?callsign");
        value += (i > 1 ? "," : "") + *call;
    }
    return good(value);
}

// One word: ALL or NONE in any case, or a call sign stored in normalized form.
ParsedValue parseMbx(std::string_view text) {
    auto args = SplitArgs(text);
    if (auto error = needOneArg(args))
        return *error;
    std::string word = Upper(args[0]);
    if (word == "ALL" || word == "NONE")
        return good(word);
    auto call = NormalizeCall(args[0]);
    return call ? good(*call) : fail("?callsign");
}

} // namespace

// There is no sign and no blank space; "$" alone and "" give nullopt. Hex digits may be in either
// case.
std::optional<long> ParseNumber(std::string_view text) {
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    long value = 0;
    for (char c : text) {
        int digit;
        if (std::isdigit(static_cast<unsigned char>(c)))
            digit = c - '0';
        else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
            digit = std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
        else
            return std::nullopt;
        // Digits accumulate from the left: "$1F" gives 1 × 16 + 15 = 31, and "250" gives (2 × 10 +
        // 5) × 10 + 0.
        value = value * base + digit;
        if (value > INT_MAX)
            value = INT_MAX; // stays out of every range, keeps reading digits
    }
    return value;
}

ParsedValue ParseValue(const ParamDef& def, std::string_view text) {
    switch (def.kind) {
    case ParamKind::Number:
        return parseNumber(def, text);
    case ParamKind::Baud:
        return parseBaud(def, text);
    case ParamKind::OnOff:
        return parseOnOff(text);
    case ParamKind::Call:
        return parseCall(text);
    case ParamKind::Text:
        return parseText(def, text);
    case ParamKind::Beacon:
        return parseBeacon(def, text);
    case ParamKind::Dfrom:
        return parseDfrom(text);
    case ParamKind::Mbx:
        return parseMbx(text);
    // The path is checked against kMaxDigipeaters and stored as its text form; the path parser
    // supplies its own error string.
    case ParamKind::Path: {
        ParsedPath parsed = ParseCallPath(text, kMaxDigipeaters);
        return parsed.ok() ? good(parsed.path.text()) : fail(parsed.error);
    }
    }
    // Reached only for a kind value outside the enumerators.
    return fail("?bad");
}
