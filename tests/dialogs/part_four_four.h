#pragma once
// Part 4.4's four tables as the tests' own record of them: every control of
// the Timing, Packet Format, Link and Display dialogs in the order OK
// handles it, with its label, range, command word, profile key and default.
#include "app/menu_ids.h"

#include <ostream>
#include <vector>

struct PartDialog {
    UINT command;
    const char* resource;
    const char* caption;
};

inline constexpr PartDialog Timing{CM_TIMING, "TIMINGDLG", "Packet Timing"};
inline constexpr PartDialog PacketFormat{CM_PACKETFORMAT, "PACKETFORMATDLG", "Packet Format"};
inline constexpr PartDialog Link{CM_Link, "LINKDLG", "Link"};
inline constexpr PartDialog Display{CM_Display, "DISPLAYDLG", "Display"};
inline constexpr const PartDialog* PartDialogs[] = {&Timing, &PacketFormat, &Link, &Display};

struct PartNumber {
    const PartDialog* dialog;
    int id;
    const char* label;
    const char* word; // also its key in the profile
    int low;
    int high;
    int byDefault;
};

struct PartSwitch {
    const PartDialog* dialog;
    int id;
    const char* label;
    const char* word;
    const char* key; // in the profile
    int byDefault;
};

inline constexpr PartNumber PartNumbers[] = {
    {&Timing, 352, "&Txdelay:", "Txdelay", 0, 120, 30},
    {&Timing, 353, "&Frack:", "Frack", 1, 15, 5},
    {&Timing, 354, "&Axdelay:", "Axdelay", 0, 180, 0},
    {&Timing, 355, "Ax&hang:", "Axhang", 0, 20, 0},
    {&Timing, 356, "&Check:", "Check", 0, 250, 30},
    {&Timing, 357, "&Dwait:", "Dwait", 0, 250, 16},
    {&Timing, 358, "&Resptime:", "Resptime", 0, 250, 0},
    {&PacketFormat, 370, "&Paclen:", "Paclen", 0, 255, 128},
    {&PacketFormat, 371, "&Maxframe:", "Maxframe", 1, 7, 4},
    {&Link, 411, "&Users:", "Users", 0, 10, 1},
    {&Link, 410, " &Retry:", "Retry", 0, 15, 10},
    {&Display, 731, "&Casedisp:", "Casedisp", 0, 2, 0},
    {&Display, 730, "&Acrdisp:", "Acrdisp", 0, 255, 0},
};

inline constexpr PartSwitch PartSwitches[] = {
    {&PacketFormat, 375, "&8Bitconv", "8Bitconv", "Bitconv", 0},
    {&PacketFormat, 376, "A&crpack", "Acrpack", "Acrpack", 1},
    {&PacketFormat, 377, "Alf&pack", "Alfpack", "Alfpack", 0},
    {&PacketFormat, 378, "&Ilfpack", "Ilfpack", "Ilfpack", 1},
    {&Link, 413, "Re&link", "Relink", "Relink", 0},
    {&Link, 414, "&Fulldup", "Fulldup", "Fulldup", 0},
    {&Link, 415, "&Ackprior", "Ackprior", "Ackprior", 0},
    {&Link, 416, "&Xmitok", "Xmitok", "Xmitok", 1},
    {&Link, 417, "L&ite", "Lite", "Lite", 0},
    {&Link, 418, "Ax2512v&2", "Ax", "Ax2512v2", 1},
    {&Display, 732, "A&lfdisp", "Alfdisp", "Alfdisp", 1},
    {&Display, 734, "&Bbsmsgs", "Bbsmsgs", "Bbsmsgs", 0},
    {&Display, 733, "&Echo", "Echo", "Echo", 1},
    {&Display, 735, "&Trace", "Trace", "Trace", 0},
};

// A case's name in the test's output.
inline void PrintTo(const PartNumber& number, std::ostream* out) {
    *out << number.word;
}

// The control ids of one dialog in table order: its numbers, then its switches.
inline std::vector<int> TableOrder(const PartDialog& dialog) {
    std::vector<int> ids;
    for (const PartNumber& number : PartNumbers)
        if (number.dialog == &dialog)
            ids.push_back(number.id);
    for (const PartSwitch& onOff : PartSwitches)
        if (onOff.dialog == &dialog)
            ids.push_back(onOff.id);
    return ids;
}
