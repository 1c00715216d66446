#pragma once
#include <span>
#include <string_view>

// The TNC's parameters: names as the TNC shows them, the shortest accepted
// abbreviation, defaults and ranges.
enum class ParamKind {
    Number, // decimal or $hex, lo..hi
    Baud,   // one of the TNC's terminal rates
    OnOff,  // ON/OFF, YES/NO
    Call,   // a call sign with optional -SSID, or none
    Text,   // free text of at most hi characters
    Beacon, // EVERY n / AFTER n
    Dfrom,  // ALL / NONE / YES list / NO list
    Mbx,    // a call sign, ALL or NONE
    Path,   // CALL [VIA DIGI,...]
};

struct ParamDef {
    std::string_view name;
    int abbrev; // length of the shortest accepted prefix
    ParamKind kind;
    std::string_view defaultValue;
    int lo = 0;
    int hi = 0;
    bool portSetting = false; // takes effect on the next RESTART
};

std::span<const ParamDef> AllParams();

// The parameter that word names (any accepted abbreviation, any case), or null.
const ParamDef* FindParam(std::string_view word);

// Index of def within AllParams().
size_t ParamIndex(const ParamDef& def);

// True when word is an accepted spelling of name (a prefix at least abbrev long).
bool MatchesWord(std::string_view word, std::string_view name, int abbrev);
