// The TNC port's settings from the system's [ports] entry, as a start takes
// them: GetFlowType cuts the flow letter off the entry, the first start takes
// the line settings from the rest (and the profile keeps them), and every
// later start rebuilds the entry from those kept settings. Whatever the
// entry holds, no field is overrun, and a later start opens the port as the
// first one did.
#include "link/comport.h"
#include "platform/comm/comm.h"
#include "settings/parmdata.h"
#include "settings/profile.h"
#include "support/fuzz_setup.h"
#include "util/bounded_copy.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// GetProfileComport reads at most this much of the entry.
constexpr std::size_t EntryLimit = 59;
// The flow field counts only when its comma is within these first characters.
constexpr std::size_t FlowSearchLength = 20;

// The block the port opening builds: the definition, with the flow letter.
int PortBlock(DCB& dcb) {
    char lpDef[PortDefinitionSize];
    GetPortDefinition(lpDef);
    const int result = BuildCommDCB(lpDef, &dcb);
    if (tncparms.corvelparms.FlowType == 'x')
        dcb.fOutX = dcb.fInX = 1;
    return result;
}

// The fourth comma and the letter after it, if within the search length.
void CheckFlowType(const std::string& entry, char flow) {
    std::size_t comma = std::string::npos;
    for (std::size_t i = 0, commas = 0; i < std::min(entry.size(), FlowSearchLength); ++i)
        if (entry[i] == ',' && ++commas == 4) {
            comma = i;
            break;
        }
    const char* env = tncparms.corvelparms.ComEnvironment;
    if (comma == std::string::npos) {
        FUZZ_CHECK(flow == '\0' && env == entry);
        return;
    }
    FUZZ_CHECK(flow == entry.c_str()[comma + 1]);
    FUZZ_CHECK(env == entry.substr(0, comma));
}

// The TNC's own parity numbers (none, odd, even) are all the profile keeps.
bool TncParity(BYTE parity) {
    return parity == NOPARITY || parity == ODDPARITY || parity == EVENPARITY;
}

// The flow letter counts from the entry only when GetFlowType found it; a
// flow field further on stays in the entry and is the first start's alone.
void CheckLaterStart(const DCB& first, bool flowFound) {
    const auto& line = tncparms.communications;
    FUZZ_CHECK(line.Parity == 0 || line.Parity == 1 || line.Parity == 3);
    if (line.Tbaud <= 0 || !TncParity(first.Parity))
        return; // not kept: every start takes the entry again
    GetUserEnvironment();
    DCB later{};
    FUZZ_CHECK(PortBlock(later) == 0);
    FUZZ_CHECK(later.BaudRate == first.BaudRate);
    FUZZ_CHECK(later.ByteSize == first.ByteSize);
    FUZZ_CHECK(later.Parity == first.Parity);
    if (flowFound)
        FUZZ_CHECK(later.fOutX == first.fOutX);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpOnce();
    BoundedCopy(TncComPort, "COM1");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const std::string entry(bytes, strnlen(bytes, std::min(size, EntryLimit)));
    auto& c = tncparms.corvelparms;
    BoundedCopy(c.ComEnvironment, entry.c_str());

    c.FlowType = GetFlowType();
    CheckFlowType(entry, c.FlowType);

    // The first start: the line settings come from the entry.
    PutEnvironmentSettings();
    DCB first{};
    if (PortBlock(first) == 0)
        CheckLaterStart(first, c.FlowType != '\0');
    return 0;
}
