/*
 * Compares an entered value with the stored one and stores only a change. A changed number or
 * switch then goes to the TNC as a control-C and one " word value\r" write. A number is
 * range-checked first, and a box naming the limits reports a rejection. Free text is read from the
 * edit control straight into the setting.
 */
#include "dialogs/change_detection.h"

#include "app/tnc_control.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/win_api.h"
#include "util/bounded_copy.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Working limits of these functions.
constexpr int CommandLineSize = 64;
constexpr int MessageSize = 128;
constexpr int NumberTextSize = 10;
constexpr int OldTextSize = 256;

std::string_view TextOf(std::span<const char> field) {
    // An empty span gives length 0, where size()-1 would wrap to the largest size_t.
    return BoundedText(field.data(), field.empty() ? 0 : field.size() - 1);
}

// Control-C, then one blank, the word, one blank, the value and a carriage
// return in one write. A line that would not fit is cut, never its CR.
void SendCommand(LPCSTR word, LPCSTR value) {
    char line[CommandLineSize];
    const int text = std::snprintf(line, sizeof line - 1, " %s %s", word, value);
    // snprintf returns the length it wanted, so a negative result becomes 0 and a longer one 62,
    // and the CR replaces the NUL at index 62 at most. For word "Mid" and value "250", " Mid 250"
    // is 8 characters, the CR goes at index 8, and 9 bytes are written.
    const int length = std::clamp(text, 0, CommandLineSize - 2);
    line[length] = '\r';
    DoControlC();
    WriteComm(idCommDev, line, length + 1);
}

bool BlanksOnly(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace

std::int16_t CheckChangesToEditInt(HWND HWindow, std::span<char> lpoldparm, WORD newparm,
                                   LPCSTR lpCmdKeyWord, std::int16_t LowLimit, std::int16_t HiLimit,
                                   std::int16_t returnOK, std::int16_t commandTnc) {
    std::int16_t result = 1;
    if (newparm > static_cast<WORD>(HiLimit) || newparm < static_cast<WORD>(LowLimit) ||
        !returnOK) {
        char message[MessageSize];
        std::snprintf(message, sizeof message,
                      "%s parameter is out of bounds,\nplease enter a number from %d to %d",
                      lpCmdKeyWord, LowLimit, HiLimit);
        MessageBox(HWindow, message, "Unable to change parameter", MB_OK | MB_ICONINFORMATION);
        return 0;
    }

    char newtext[NumberTextSize];
    // The comparison is by text, so a stored "07" and a new 7 ("7") differ, and the value is
    // stored and sent again.
    std::snprintf(newtext, sizeof newtext, "%d", newparm);
    if (TextOf(lpoldparm) == newtext)
        return result;

    result = -1;
    // The value is stored before any send, so a caller passing commandTnc 0 still keeps the new
    // text.
    BoundedCopy(lpoldparm.data(), static_cast<int>(lpoldparm.size()), newtext);
    if (!commandTnc)
        return result;
    SendCommand(lpCmdKeyWord, newtext);
    return result;
}

void CheckChangesToCheckBox(std::int16_t& oldparm, std::int16_t newparm, LPCSTR lpCmdKeyWord) {
    if (oldparm == 1 && newparm == 0) {
        oldparm = 0;
        SendCommand(lpCmdKeyWord, "OFF");
    } else if (oldparm == 0 && newparm == 1) {
        oldparm = 1;
        SendCommand(lpCmdKeyWord, "ON");
    }
}

std::int16_t CheckTextChanges(HWND HWindow, std::int16_t EditId, std::span<char> lpszTextParm,
                              std::int16_t cbMax) {
    if (lpszTextParm.empty())
        return 0;
    char oldtext[OldTextSize];
    // The old text is kept aside because the read below overwrites the setting itself.
    BoundedCopy(oldtext, sizeof oldtext, TextOf(lpszTextParm));

    // The read never passes the setting, whatever cbMax says.
    const int room = std::min(static_cast<int>(cbMax), static_cast<int>(lpszTextParm.size()));
    const int read = GetDlgItemText(HWindow, EditId, lpszTextParm.data(), room);
    if (read == 0 || BlanksOnly(std::string_view(lpszTextParm.data(), read)))
        BoundedCopy(lpszTextParm.data(), static_cast<int>(lpszTextParm.size()), "OFF");

    // strcmp's sign is reduced to -1, 0 or 1, and only 0 means unchanged.
    const int order = std::strcmp(lpszTextParm.data(), oldtext);
    return static_cast<std::int16_t>(order < 0 ? -1 : order > 0 ? 1 : 0);
}
