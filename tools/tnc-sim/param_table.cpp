/*
 * Holds the fixed table of TNC parameters and finds entries by any accepted spelling. FindParam
 * scans the table in order and returns the first entry whose name the word is a long enough prefix
 * of. ParamIndex turns an entry back into its position, which is how Params addresses its vector
 * of values. The table is a constexpr array at namespace scope, so the spans and pointers handed
 * out stay valid for the whole run.
 */
#include "param_table.h"

#include <array>
#include <cctype>

namespace {

using K = ParamKind;

// Default texts for MTEXT and MDPROMPT, named here so the table rows stay short; both are shorter
// than those entries' hi limits of 120 and 80.
constexpr std::string_view kMtext = "Welcome to my AEA PK-88 maildrop. Type H for help.";
constexpr std::string_view kMdprompt = "Subject:/Enter message, ^Z (CTRL-Z) or /EX to end";

// Abbreviations are chosen so that no accepted spelling names two entries;
// the command words the terminal program sends ("Ax", "Mdmon", "MON", ...)
// all resolve here.
constexpr std::array kParams = {
    ParamDef{"MYCALL", 2, K::Call, "PK88"},
    ParamDef{"MYMAIL", 3, K::Call, ""},
    ParamDef{"MYALIAS", 3, K::Call, ""},
    ParamDef{"HOMEBBS", 3, K::Call, ""},
    ParamDef{"TXDELAY", 2, K::Number, "30", 0, 120},
    ParamDef{"FRACK", 2, K::Number, "5", 1, 15},
    ParamDef{"AXDELAY", 3, K::Number, "0", 0, 180},
    ParamDef{"AXHANG", 3, K::Number, "0", 0, 20},
    ParamDef{"CHECK", 2, K::Number, "30", 0, 250},
    ParamDef{"DWAIT", 2, K::Number, "16", 0, 250},
    ParamDef{"RESPTIME", 3, K::Number, "0", 0, 250},
    ParamDef{"PACLEN", 4, K::Number, "128", 0, 255},
    ParamDef{"MAXFRAME", 3, K::Number, "4", 1, 7},
    ParamDef{"USERS", 2, K::Number, "1", 0, 10},
    ParamDef{"RETRY", 2, K::Number, "10", 0, 15},
    ParamDef{"ACRDISP", 4, K::Number, "0", 0, 255},
    ParamDef{"CASEDISP", 3, K::Number, "0", 0, 2},
    ParamDef{"MID", 2, K::Number, "0", 0, 250},
    ParamDef{"BEACON", 1, K::Beacon, "EVERY 0", 0, 250},
    ParamDef{"BTEXT", 2, K::Text, "", 0, 120},
    ParamDef{"CTEXT", 2, K::Text, "", 0, 120},
    ParamDef{"MTEXT", 2, K::Text, kMtext, 0, 120},
    ParamDef{"MDPROMPT", 3, K::Text, kMdprompt, 0, 80},
    ParamDef{"DFROM", 2, K::Dfrom, "ALL"},
    ParamDef{"MONITOR", 1, K::Number, "4", 0, 6},
    ParamDef{"MCON", 2, K::Number, "0", 0, 6},
    ParamDef{"TBAUD", 2, K::Baud, "1200", 110, 19200, true},
    ParamDef{"AWLEN", 2, K::Number, "7", 7, 8, true},
    ParamDef{"PARITY", 3, K::Number, "3", 0, 3, true},
    ParamDef{"MBX", 3, K::Mbx, "NONE"},
    ParamDef{"UNPROTO", 1, K::Path, "CQ"},
    // On/off, ON by default.
    ParamDef{"ALFDISP", 4, K::OnOff, "ON"},
    ParamDef{"ACRPACK", 4, K::OnOff, "ON"},
    ParamDef{"ILFPACK", 2, K::OnOff, "ON"},
    ParamDef{"ECHO", 1, K::OnOff, "ON"},
    ParamDef{"XMITOK", 2, K::OnOff, "ON"},
    ParamDef{"AX25L2V2", 2, K::OnOff, "ON"},
    ParamDef{"HEADERLN", 2, K::OnOff, "ON"},
    ParamDef{"MRPT", 2, K::OnOff, "ON"},
    ParamDef{"KILONFWD", 3, K::OnOff, "ON"},
    // On/off, OFF by default.
    ParamDef{"8BITCONV", 1, K::OnOff, "OFF"},
    ParamDef{"ALFPACK", 4, K::OnOff, "OFF"},
    ParamDef{"BBSMSGS", 2, K::OnOff, "OFF"},
    ParamDef{"TRACE", 4, K::OnOff, "OFF"},
    ParamDef{"RELINK", 3, K::OnOff, "OFF"},
    ParamDef{"FULLDUP", 2, K::OnOff, "OFF"},
    ParamDef{"ACKPRIOR", 3, K::OnOff, "OFF"},
    ParamDef{"LITE", 2, K::OnOff, "OFF"},
    ParamDef{"CONPERM", 4, K::OnOff, "OFF"},
    ParamDef{"HID", 2, K::OnOff, "OFF"},
    ParamDef{"MDIGI", 2, K::OnOff, "OFF"},
    ParamDef{"MSTAMP", 2, K::OnOff, "OFF"},
    ParamDef{"DAYSTAMP", 4, K::OnOff, "OFF"},
    ParamDef{"CONSTAMP", 4, K::OnOff, "OFF"},
    ParamDef{"PASSALL", 4, K::OnOff, "OFF"},
    ParamDef{"MXMIT", 2, K::OnOff, "OFF"},
    ParamDef{"WHYNOT", 3, K::OnOff, "OFF"},
    ParamDef{"CBELL", 2, K::OnOff, "OFF"},
    ParamDef{"MAILDROP", 3, K::OnOff, "OFF"},
    ParamDef{"MMSG", 2, K::OnOff, "OFF"},
    ParamDef{"CMSG", 2, K::OnOff, "OFF"},
    ParamDef{"3RDPARTY", 1, K::OnOff, "OFF"},
    ParamDef{"MPROTO", 2, K::OnOff, "OFF"},
    ParamDef{"MDMON", 3, K::OnOff, "OFF"},
};

} // namespace

// A view over the whole table, in table order; that order also fixes each parameter's index.
std::span<const ParamDef> AllParams() {
    return kParams;
}

// The word must be at least abbrev characters long and no longer than the name. Only the word is
// uppercased, so names must be stored in upper case; digits such as those in "8BITCONV" compare
// unchanged. An empty word never matches, because every abbrev is at least 1. Example: "mon"
// against MONITOR (abbrev 1) is 3 characters, 3 ≥ 1 and 3 ≤ 7, and M, O, N all match, so the
// result is true.
bool MatchesWord(std::string_view word, std::string_view name, int abbrev) {
    if (word.size() < static_cast<size_t>(abbrev) || word.size() > name.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(word[i])) != name[i])
            return false;
    return true;
}

// The first match in table order wins; null when nothing matches. For "Ax", AXDELAY and AXHANG
// need three letters and AWLEN differs at the second, so AX25L2V2 is returned. For "Mdmon", MDIGI
// and MDPROMPT differ at the third letter, so MDMON is returned.
const ParamDef* FindParam(std::string_view word) {
    for (const auto& def : kParams)
        if (MatchesWord(word, def.name, def.abbrev))
            return &def;
    return nullptr;
}

// Pointer arithmetic on the table: def must be an element of kParams, such as one returned by
// FindParam or taken from AllParams.
size_t ParamIndex(const ParamDef& def) {
    return static_cast<size_t>(&def - kParams.data());
}
