// The TNC port's line settings. The flow letter always comes from the
// system's [ports] entry; baud rate, parity and data bits come from the
// record once they are known (the Communications dialog changes them), and
// from the system's entry on a first run.
#include "link/comport_globals.h"
#include "platform/profile/profile.h"
#include "settings/parmdata.h"
#include "settings/profile.h"
#include "util/bounded_copy.h"
#include "util/comma_fields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
// The most characters of the system's entry that are taken over.
constexpr int SystemEntryLimit = 59;
// The flow field only counts when its comma is within the first characters.
constexpr int FlowSearchLength = 20;

// The decimal number at the start of a field; 0 for a missing field.
std::int16_t LeadingNumber(const char* field) {
    if (!field)
        return 0;
    long value = std::strtol(field, nullptr, 10);
    return static_cast<std::int16_t>(std::clamp<long>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// A rate the 16-bit field cannot hold (38400 and up) is left not known, so
// that every start takes it from [ports] again and opens the port at it; held
// to the field it would be saved, and later starts would ask for a rate that
// does not exist.
std::int16_t BaudNumber(const char* field) {
    const long value = std::strtol(field, nullptr, 10);
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return -1;
    return static_cast<std::int16_t>(value);
}

// A field's first character after blanks, as the port's definition reads it.
char FirstLetter(const char* field) {
    if (!field)
        return '\0';
    while (std::isspace(static_cast<unsigned char>(*field)))
        ++field;
    return static_cast<char>(std::tolower(static_cast<unsigned char>(*field)));
}

// Parity as the TNC numbers it, from the system's parity letter, which the
// port takes in either case ("E" opens it with even parity, so it is kept so).
std::int16_t ParityNumber(const char* field) {
    switch (FirstLetter(field)) {
    case 'e':
        return 3;
    case 'o':
        return 1;
    default:
        return 0;
    }
}

// A parity the TNC cannot have (a hand-edited profile) opens the port without parity.
const char* ParityPart(int parity) {
    switch (parity) {
    case 1:
        return ",o,";
    case 3:
        return ",e,";
    default:
        return ",n,";
    }
}
} // namespace

void GetProfileComport() {
    Tnc_Parameters::Corvel_Parms& c = tncparms.corvelparms;
    char key[sizeof TncComPort + 1];
    std::snprintf(key, sizeof key,
                  "%.*s:", static_cast<int>(strnlen(TncComPort, sizeof TncComPort)), TncComPort);
    GetProfileString("ports", key, "Error", c.ComEnvironment, SystemEntryLimit + 1);
    c.FlowType = GetFlowType();
    if (tncparms.communications.Tbaud > 0)
        GetUserEnvironment();
    else
        PutEnvironmentSettings();
}

char GetFlowType() {
    char* env = tncparms.corvelparms.ComEnvironment;
    int commas = 0;
    for (int i = 0; i < FlowSearchLength && env[i] != '\0'; ++i) {
        if (env[i] == ',' && ++commas == 4) {
            env[i] = '\0';
            return env[i + 1];
        }
    }
    return '\0';
}

void GetUserEnvironment() {
    const Tnc_Parameters::Communications& line = tncparms.communications;
    std::snprintf(tncparms.corvelparms.ComEnvironment, sizeof tncparms.corvelparms.ComEnvironment,
                  "%d%s%d,1", line.Tbaud, ParityPart(line.Parity), line.Awlen);
}

void PutEnvironmentSettings() {
    char copy[sizeof tncparms.corvelparms.ComEnvironment];
    BoundedCopy(copy, tncparms.corvelparms.ComEnvironment);
    char* baud = copy;
    char* parity = CutAtComma(baud);
    char* dataBits = CutAtComma(parity);
    CutAtComma(dataBits); // ends the data bits field
    Tnc_Parameters::Communications& line = tncparms.communications;
    line.Tbaud = BaudNumber(baud);
    // An empty or missing data bits field opens the port at its default of 8;
    // once the rate is kept, the kept number must say so, or every later
    // start would ask for 0 data bits and fail to set the port.
    line.Awlen = line.Tbaud > 0 && FirstLetter(dataBits) == '\0' ? 8 : LeadingNumber(dataBits);
    line.Parity = ParityNumber(parity);
}
