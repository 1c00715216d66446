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

// Parity as the TNC numbers it, from the system's parity letter.
std::int16_t ParityNumber(const char* field) {
    if (field && field[0] == 'e')
        return 3;
    if (field && field[0] == 'o')
        return 1;
    return 0;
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
    line.Awlen = LeadingNumber(dataBits);
    line.Parity = ParityNumber(parity);
}
