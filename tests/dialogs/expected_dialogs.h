#pragma once
// The four numeric dialogs as the tests' own record of them: every control of
// the Timing, Packet Format, Link and Display dialogs in the order OK
// handles it, with its label, range, command word, profile key and default.
#include "app/menu_ids.h"

#include <ostream>
#include <vector>

struct ExpectedDialog {
    UINT command;
    const char* resource;
    const char* caption;
};

inline constexpr ExpectedDialog TimingDlg{CM_TIMING, "TIMINGDLG", "Packet Timing"};
inline constexpr ExpectedDialog PacketFormatDlg{CM_PACKETFORMAT, "PACKETFORMATDLG",
                                                "Packet Format"};
inline constexpr ExpectedDialog LinkDlg{CM_Link, "LINKDLG", "Link"};
inline constexpr ExpectedDialog DisplayDlg{CM_Display, "DISPLAYDLG", "Display"};
inline constexpr const ExpectedDialog* ExpectedDialogs[] = {&TimingDlg, &PacketFormatDlg, &LinkDlg,
                                                            &DisplayDlg};

struct ExpectedNumber {
    const ExpectedDialog* dialog;
    int id;
    const char* label;
    const char* word; // also its key in the profile
    int low;
    int high;
    int byDefault;
};

struct ExpectedSwitch {
    const ExpectedDialog* dialog;
    int id;
    const char* label;
    const char* word;
    const char* key; // in the profile
    int byDefault;
};

inline constexpr ExpectedNumber ExpectedNumbers[] = {
    {&TimingDlg, 352, "&Txdelay:", "Txdelay", 0, 120, 30},
    {&TimingDlg, 353, "&Frack:", "Frack", 1, 15, 5},
    {&TimingDlg, 354, "&Axdelay:", "Axdelay", 0, 180, 0},
    {&TimingDlg, 355, "Ax&hang:", "Axhang", 0, 20, 0},
    {&TimingDlg, 356, "&Check:", "Check", 0, 250, 30},
    {&TimingDlg, 357, "&Dwait:", "Dwait", 0, 250, 16},
    {&TimingDlg, 358, "&Resptime:", "Resptime", 0, 250, 0},
    {&PacketFormatDlg, 370, "&Paclen:", "Paclen", 0, 255, 128},
    {&PacketFormatDlg, 371, "&Maxframe:", "Maxframe", 1, 7, 4},
    {&LinkDlg, 411, "&Users:", "Users", 0, 10, 1},
    {&LinkDlg, 410, " &Retry:", "Retry", 0, 15, 10},
    {&DisplayDlg, 731, "&Casedisp:", "Casedisp", 0, 2, 0},
    {&DisplayDlg, 730, "&Acrdisp:", "Acrdisp", 0, 255, 0},
};

inline constexpr ExpectedSwitch ExpectedSwitches[] = {
    {&PacketFormatDlg, 375, "&8Bitconv", "8Bitconv", "Bitconv", 0},
    {&PacketFormatDlg, 376, "A&crpack", "Acrpack", "Acrpack", 1},
    {&PacketFormatDlg, 377, "Alf&pack", "Alfpack", "Alfpack", 0},
    {&PacketFormatDlg, 378, "&Ilfpack", "Ilfpack", "Ilfpack", 1},
    {&LinkDlg, 413, "Re&link", "Relink", "Relink", 0},
    {&LinkDlg, 414, "&Fulldup", "Fulldup", "Fulldup", 0},
    {&LinkDlg, 415, "&Ackprior", "Ackprior", "Ackprior", 0},
    {&LinkDlg, 416, "&Xmitok", "Xmitok", "Xmitok", 1},
    {&LinkDlg, 417, "L&ite", "Lite", "Lite", 0},
    {&LinkDlg, 418, "Ax2512v&2", "Ax", "Ax2512v2", 1},
    {&DisplayDlg, 732, "A&lfdisp", "Alfdisp", "Alfdisp", 1},
    {&DisplayDlg, 734, "&Bbsmsgs", "Bbsmsgs", "Bbsmsgs", 0},
    {&DisplayDlg, 733, "&Echo", "Echo", "Echo", 1},
    {&DisplayDlg, 735, "&Trace", "Trace", "Trace", 0},
};

// A case's name in the test's output.
inline void PrintTo(const ExpectedNumber& number, std::ostream* out) {
    *out << number.word;
}

// The control ids of one dialog in table order: its numbers, then its switches.
inline std::vector<int> TableOrder(const ExpectedDialog& dialog) {
    std::vector<int> ids;
    for (const ExpectedNumber& number : ExpectedNumbers)
        if (number.dialog == &dialog)
            ids.push_back(number.id);
    for (const ExpectedSwitch& onOff : ExpectedSwitches)
        if (onOff.dialog == &dialog)
            ids.push_back(onOff.id);
    return ids;
}
