/*
 * Cuts the command line at commas into port, profile and action. The profile defaults to
 * corvel31.ini, and a field is taken only when its length fits.
 */
#include "app/command_line.h"

#include "link/comport_globals.h"
#include "settings/parmdata.h"
#include "util/bounded_copy.h"
#include "util/comma_fields.h"

#include <cstring>

void GetCommandLine(char* lpCmdLine) {
    auto& env = tncparms.corvelparms;
    BoundedCopy(env.InitFileName, "corvel31.ini");
    if (!lpCmdLine || !*lpCmdLine)
        return;

    char* port = lpCmdLine;
    char* profile = CutAtComma(port);
    char* action = CutAtComma(profile);

    if (std::strlen(port) < 10)
        BoundedCopy(TncComPort, port);
    if (profile && *profile && std::strlen(profile) < 80)
        BoundedCopy(env.InitFileName, profile);
    // Only a one-letter action counts, e.g. "T"; a longer one is ignored.
    if (action && std::strlen(action) == 1)
        env.InitializeTnc[0] = action[0];
}
