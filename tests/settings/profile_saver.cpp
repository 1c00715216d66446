// Saves the whole settings record to one profile again and again, switching
// between two sets of settings, the way the program saves it at exit. The
// crash-safe save test kills it part-way through its saves.
// Usage: profile_saver PROFILE [SAVES]; SAVES 0 (the default) saves until killed.
#include "link/comport_globals.h"
#include "settings/parmdata.h"
#include "settings/profile.h"
#include "util/bounded_copy.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Two full sets of settings that differ in nearly every block, with every
// connect string in use: a profile as large as the program writes.
void Apply(int variant) {
    const bool b = variant != 0;
    auto& t = tncparms;
    t.corvelparms.SaveSettingsOnExit = 1;
    t.corvelparms.FontSaved = 1;
    t.corvelparms.MainAttrx = b ? 120 : 40;
    t.corvelparms.MainAttrw = b ? 900 : 640;
    BoundedCopy(t.corvelparms.LogFileName, b ? "/home/ops/logs/tuesday.txt" : "log.txt");
    BoundedCopy(t.callsigns.MyCall, b ? "W2JUP-1" : "N0CALL");
    BoundedCopy(t.callsigns.HomeBBS, b ? "N0BBS" : "W1AW");
    BoundedCopy(t.timing.Txdelay, b ? "40" : "30");
    BoundedCopy(t.timing.Frack, b ? "5" : "3");
    BoundedCopy(t.packetformat.Paclen, b ? "256" : "128");
    BoundedCopy(t.link.Retry, b ? "15" : "10");
    BoundedCopy(t.digipeater.Btext, b ? "Corvel/3.1 station, QTH Boston, listening on 145.050"
                                      : "Corvel/3.1 station in the field, portable");
    BoundedCopy(t.digipeater.DfromYesText, b ? "W1AW,N0BBS,K1ABC,WB2XYZ" : "W2JUP");
    BoundedCopy(t.mailbox.Ctext, b ? "You reached the maildrop of W2JUP. Leave a message."
                                   : "Welcome. The sysop is away.");
    BoundedCopy(t.logfont.lfFaceName, b ? "DejaVu Sans Mono" : "Liberation Mono");
    t.logfont.lfHeight = static_cast<std::int16_t>(b ? -15 : -12);
    t.connectstrings.numStrings = MaxConnectStrings;
    for (int i = 0; i < MaxConnectStrings; ++i) {
        char call[ConnectStringSize];
        std::snprintf(call, sizeof call, b ? "KB%dXYZ-%d V W1AW" : "N%dABC-%d", i, i % 16);
        BoundedCopy(t.connectstrings.Strings[i], call);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: profile_saver PROFILE [SAVES]\n");
        return 2;
    }
    BoundedCopy(tncparms.corvelparms.InitFileName, argv[1]);
    BoundedCopy(TncComPort, "COM1");
    GetCorvelProfile(0);
    const long saves = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 0;
    for (long n = 0; saves == 0 || n < saves; ++n) {
        Apply(static_cast<int>(n % 2));
        WriteCorvelProfile();
    }
    return 0;
}
