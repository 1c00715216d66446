#include "dialogs/check_call_sign.h"

#include "platform/msgbox/msgbox.h"
#include "platform/owl/win_api.h"
#include "util/bounded_copy.h"

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

constexpr std::size_t MaxBaseCall = 6;
constexpr std::size_t MaxSsidDigits = 2;
constexpr int MaxSsid = 15;

char* Rejected(HWND HWindow, LPCSTR caption) {
    MessageBox(HWindow, "Invalid call sign entered,\nplease try again.", caption,
               MB_OK | MB_ICONINFORMATION);
    return nullptr;
}

// Only letters, digits, blanks and one dash; the first dash, or null.
bool OnlyCallSignCharacters(char* call, char** dash) {
    *dash = nullptr;
    for (char* p = call; *p; ++p) {
        if (*p == ' ')
            continue;
        if (*p == '-' && !*dash)
            *dash = p;
        else if (!IsCharAlphaNumeric(*p))
            return false;
    }
    return true;
}

// Blanks may only trail; they are cut off. False for a blank inside.
bool CutTrailingBlanks(char* call) {
    char* blank = std::strchr(call + 1, ' ');
    if (!blank)
        return true;
    for (const char* p = blank; *p; ++p)
        if (*p != ' ')
            return false;
    *blank = '\0';
    return true;
}

bool AllDigits(const char* text) {
    for (const char* p = text; *p; ++p)
        if (!IsCharAlphaNumeric(*p) || IsCharAlpha(*p))
            return false;
    return true;
}

// The SSID's one or two digits as a number.
int SsidValue(const char* ssid) {
    int value = 0;
    for (const char* p = ssid; *p; ++p)
        value = value * 10 + (*p - '0');
    return value;
}

// The SSID after the dash: the rule it breaks, or null once it is written
// without leading zeros, or dropped with its dash when empty or zero.
LPCSTR NormaliseSsid(char* dash) {
    char* ssid = dash + 1;
    const std::size_t digits = std::strlen(ssid);
    if (digits > MaxSsidDigits)
        return "Invalid SSID?";
    if (digits == 0) {
        *dash = '\0';
        return nullptr;
    }
    if (!AllDigits(ssid))
        return "Invalid SSID?";
    const int value = SsidValue(ssid);
    if (value > MaxSsid)
        return "SSID Greater Than 15?";
    if (value == 0) {
        *dash = '\0';
        return nullptr;
    }
    // Never longer than the digits it replaces.
    char number[4];
    const char* end = std::to_chars(number, number + sizeof number, value).ptr;
    BoundedCopy(ssid, static_cast<int>(digits + 1), std::string_view(number, end));
    return nullptr;
}

} // namespace

char* CheckCallSign(HWND HWindow, char* lpCallSign) {
    if (lpCallSign[0] == '\0')
        return Rejected(HWindow, "Callsign Missing?");
    char* call = lpCallSign;
    while (*call == ' ')
        ++call;
    if (*call == '\0')
        return Rejected(HWindow, "Callsign Missing?");

    char* dash = nullptr;
    if (!OnlyCallSignCharacters(call, &dash))
        return Rejected(HWindow, "Invalid Character?");
    if (!CutTrailingBlanks(call))
        return Rejected(HWindow, "Embedded Space(s)?");

    if (!dash)
        return std::strlen(call) > MaxBaseCall ? Rejected(HWindow, "Callsign Too Long?") : call;
    if (dash == call)
        return Rejected(HWindow, "No Call Prefix?");

    if (LPCSTR broken = NormaliseSsid(dash))
        return Rejected(HWindow, broken);
    if (static_cast<std::size_t>(dash - call) > MaxBaseCall)
        return Rejected(HWindow, "Callsign Too Long?");
    return call;
}
