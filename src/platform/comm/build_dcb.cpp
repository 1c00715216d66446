/*
 * Turns a mode-style text definition into a DCB. BuildCommDCB first resets the block to 9600,n,8,1
 * defaults. Parse then strips an optional "device:" prefix, splits the rest at commas into at most
 * five trimmed fields, and feeds each one to its own parser through Field, so an empty field keeps
 * the default. Any field that fails makes the whole definition fail.
 */
#include "platform/comm/comm.h"
#include "platform/comm/port_name.h"
#include "util/control_chars.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Casting to unsigned char keeps isspace defined for bytes above 127; an all-space field trims to
// empty, which then counts as omitted.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> SplitFields(std::string_view s) {
    std::vector<std::string_view> fields;
    // Each comma closes one field, and the tail after the last comma is always pushed: "9600,n,,1"
    // gives four fields with an empty third, and an empty string gives one empty field.
    for (size_t comma; (comma = s.find(',')) != std::string_view::npos; s.remove_prefix(comma + 1))
        fields.push_back(Trim(s.substr(0, comma)));
    fields.push_back(Trim(s));
    return fields;
}

// Full rates, and the two-digit short forms the mode command takes (96 = 9600).
std::optional<UINT> ParseBaud(std::string_view s) {
    static constexpr UINT kRates[] = {110,  150,  300,   600,   1200,  2400,
                                      4800, 9600, 19200, 38400, 57600, 115200};
    static constexpr struct {
        UINT shortForm, rate;
    } kShort[] = {{11, 110},  {15, 150},  {30, 300},  {60, 600},  {12, 1200},
                  {24, 2400}, {48, 4800}, {96, 9600}, {19, 19200}};
    // Six digits fits the longest rate, 115200, and keeps value far from UINT overflow.
    if (s.empty() || s.size() > 6)
        return std::nullopt;
    UINT value = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + static_cast<UINT>(c - '0');
    }
    // Full rates are checked first, so "110" stays 110, while "11" reaches 110 through the short
    // table and "19" gives 19200.
    for (UINT rate : kRates)
        if (value == rate)
            return rate;
    for (auto [shortForm, rate] : kShort)
        if (value == shortForm)
            return rate;
    return std::nullopt;
}

std::optional<BYTE> ParseParity(std::string_view s) {
    if (s.size() != 1)
        return std::nullopt;
    switch (std::tolower(static_cast<unsigned char>(s[0]))) {
    case 'n':
        return NOPARITY;
    case 'o':
        return ODDPARITY;
    case 'e':
        return EVENPARITY;
    case 'm':
        return MARKPARITY;
    case 's':
        return SPACEPARITY;
    }
    return std::nullopt;
}

std::optional<BYTE> ParseDataBits(std::string_view s) {
    if (s.size() != 1 || s[0] < '5' || s[0] > '8')
        return std::nullopt;
    return static_cast<BYTE>(s[0] - '0');
}

std::optional<BYTE> ParseStopBits(std::string_view s) {
    if (s == "1")
        return ONESTOPBIT;
    if (s == "1.5")
        return ONE5STOPBITS;
    if (s == "2")
        return TWOSTOPBITS;
    return std::nullopt;
}

// This does not go through Field because each letter sets two flags: x sets both XON/XOFF
// directions, and p sets both CTS output flow and RTS flow.
bool ParseFlow(std::string_view s, DCB& dcb) {
    if (s.size() != 1)
        return false;
    switch (std::tolower(static_cast<unsigned char>(s[0]))) {
    case 'x':
        dcb.fOutX = dcb.fInX = 1;
        return true;
    case 'p':
        dcb.fOutxCtsFlow = dcb.fRtsflow = 1;
        return true;
    }
    return false;
}

// An empty field keeps the default; a present one must parse.
template <typename T, typename Parse> bool Field(std::string_view s, T& out, Parse parse) {
    if (s.empty())
        return true;
    auto value = parse(s);
    if (value)
        out = *value;
    return value.has_value();
}

// Zeroes every field, Id included, before setting the n,8,1 defaults, so fields the text omits
// keep these values.
void SetDefaults(DCB& dcb) {
    dcb = DCB{};
    dcb.BaudRate = 9600;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = 1;
    dcb.XonChar = XON;
    dcb.XoffChar = XOFF;
}

bool Parse(std::string_view def, DCB& dcb) {
    size_t colon = def.find(':');
    if (colon != std::string_view::npos) {
        // The device part is only checked to be a port name; it does not set dcb.Id.
        std::string device(Trim(def.substr(0, colon)));
        if (!ParsePortName(device.c_str()))
            return false;
        def.remove_prefix(colon + 1);
    }
    auto f = SplitFields(def);
    // More than five fields fail; resize pads with empty views so f[1] to f[4] can be read. For
    // example, "96,e,7" yields 9600, even parity, 7 bits, 1 stop bit and no flow.
    if (f.size() > 5)
        return false;
    f.resize(5);
    return !f[0].empty() && Field(f[0], dcb.BaudRate, ParseBaud) &&
           Field(f[1], dcb.Parity, ParseParity) && Field(f[2], dcb.ByteSize, ParseDataBits) &&
           Field(f[3], dcb.StopBits, ParseStopBits) && (f[4].empty() || ParseFlow(f[4], dcb));
}

} // namespace

// On failure the block is left all zero: SetCommState refuses it, so a bad
// definition never replaces the settings the port already has.
int BuildCommDCB(LPCSTR def, DCB* dcb) {
    if (!dcb)
        return -1;
    SetDefaults(*dcb);
    if (def && Parse(def, *dcb))
        return 0;
    *dcb = DCB{};
    return -1;
}
