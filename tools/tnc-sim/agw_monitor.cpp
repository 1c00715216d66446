/*
 * Turns the text the engine reports for a monitored frame into a MonitorFrame. ParseAgwMonitor
 * splits the header at the first '<' and the next '>'. The part before them holds the port tag,
 * source, destination and an optional Via list, checked word by word with nextWord and heardCall.
 * The part between names the frame type and its P/F and sequence fields, which parseControl reads,
 * and what follows the first CR after '>' becomes the text. Any word out of place makes the whole
 * result nullopt rather than a partly filled frame.
 */
#include "agw_monitor.h"

#include "text_util.h"

#include <array>
#include <cctype>
#include <utility>

namespace {

// Caps the Via list; a ninth digipeater makes parseVia reject the frame.
constexpr std::size_t kMaxDigis = 8;

// A call as heard: letters, digits and one SSID dash, at most 9 characters;
// "*" after it marks the station heard repeating.
std::optional<std::string> heardCall(std::string_view word, bool* repeated = nullptr) {
    // The flag is set before the checks, so it can be true even when the call is then rejected.
    if (repeated)
        *repeated = word.ends_with('*');
    if (word.ends_with('*'))
        word.remove_suffix(1);
    if (word.empty() || word.size() > 9)
        return std::nullopt;
    for (char c : word)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-')
            return std::nullopt;
    return Upper(word);
}

// Skips leading spaces, returns the word up to the next space and leaves text starting at that
// space; an empty result means no words remain.
std::string_view nextWord(std::string_view& text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    // find gives npos when no space is left, and min turns that into the whole rest.
    std::size_t end = std::min(text.find(' '), text.size());
    std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

// The frame types under the names the TNC's monitor uses.
std::optional<std::string> tncType(std::string_view type) {
    // SABM and SABME both show as C, and REJ and SREJ both as RJ; a type not listed makes the
    // whole frame rejected.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kTypes = {{
        {"UI", "UI"},
        {"I", "I"},
        {"SABM", "C"},
        {"SABME", "C"},
        {"DISC", "D"},
        {"UA", "UA"},
        {"DM", "DM"},
        {"RR", "RR"},
        {"RNR", "RNR"},
        {"REJ", "RJ"},
        {"SREJ", "RJ"},
        {"FRMR", "FRMR"},
    }};
    for (const auto& [agw, tnc] : kTypes)
        if (agw == type)
            return std::string(tnc);
    return std::nullopt;
}

// Reads at most the first three characters, and any non-digit among them gives 0: "R1" gives 1,
// "Rx" gives 0, and characters after the third are ignored.
int smallNumber(std::string_view digits) {
    int n = 0;
    for (char c : digits.substr(0, 3)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// "UI pid=F0 Len=5 ", "I R1 S0 pid=F0 Len=5", "RR R2", "SABM P", "UA F".
bool parseControl(std::string_view inside, MonitorFrame& f) {
    auto type = tncType(nextWord(inside));
    if (!type)
        return false;
    f.type = *type;
    for (auto word = nextWord(inside); !word.empty(); word = nextWord(inside)) {
        // P and P/F mark a command, F a response; words such as pid= and Len= match no branch
        // unless they start with R or S.
        if (word == "P" || word == "F" || word == "P/F") {
            f.pollFinal = true;
            f.command = word != "F";
        } else if (word.size() > 1 && word[0] == 'R') {
            f.nr = smallNumber(word.substr(1));
        } else if (word.size() > 1 && word[0] == 'S') {
            f.ns = smallNumber(word.substr(1));
        }
    }
    return true;
}

// Splits on commas, and each element must be a heard call, so an empty element between two commas
// rejects the list. repeatedBy keeps the index of the last digipeater marked with '*':
// "WIDE1-1*,RELAY" gives 0.
bool parseVia(std::string_view list, MonitorFrame& f) {
    while (!list.empty()) {
        std::size_t comma = std::min(list.find(','), list.size());
        bool repeated = false;
        auto digi = heardCall(list.substr(0, comma), &repeated);
        if (!digi || f.digis.size() == kMaxDigis)
            return false;
        if (repeated)
            f.repeatedBy = static_cast<int>(f.digis.size());
        f.digis.push_back(*digi);
        // comma + 1 passes the comma; on the last element min keeps the removal within the list.
        list.remove_prefix(std::min(comma + 1, list.size()));
    }
    return true;
}

// What follows the header line, without the engine's closing CRs and NUL.
std::string infoText(std::string_view rest) {
    // Strips only trailing NUL, CR and LF; CRs inside the text stay.
    while (!rest.empty() && (rest.back() == '\0' || rest.back() == '\r' || rest.back() == '\n'))
        rest.remove_suffix(1);
    return std::string(rest);
}

} // namespace

std::optional<MonitorFrame> ParseAgwMonitor(std::string_view text) {
    std::size_t open = text.find('<');
    // The '>' is searched from the '<', so a '>' before it does not end the control part.
    std::size_t close = text.find('>', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos)
        return std::nullopt;
    std::string_view addresses = text.substr(0, open);
    MonitorFrame f;
    // The first word must contain ":Fm", as in " 1:Fm"; the port number in front of it is not
    // read.
    if (nextWord(addresses).find(":Fm") == std::string_view::npos)
        return std::nullopt;
    auto from = heardCall(nextWord(addresses));
    if (!from || nextWord(addresses) != "To")
        return std::nullopt;
    auto to = heardCall(nextWord(addresses));
    if (!to)
        return std::nullopt;
    f.from = *from;
    f.to = *to;
    // After the destination only "Via" and its list may come, and any other word rejects the
    // frame. The list is taken as one word, so it must hold no spaces.
    if (auto word = nextWord(addresses); word == "Via") {
        if (!parseVia(nextWord(addresses), f))
            return std::nullopt;
    } else if (!word.empty()) {
        return std::nullopt;
    }
    if (!parseControl(text.substr(open + 1, close - open - 1), f))
        return std::nullopt;
    // The time stamp in [] ends the header line; the information follows it.
    std::string_view rest = text.substr(close + 1);
    // With no CR after the header the text stays empty; otherwise everything after the first CR is
    // the information.
    std::size_t lineEnd = rest.find('\r');
    f.text = lineEnd == std::string_view::npos ? "" : infoText(rest.substr(lineEnd + 1));
    return f;
}
