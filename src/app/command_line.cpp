#include "app/command_line.h"

#include "link/comport_globals.h"
#include "settings/parmdata.h"
#include "util/bounded_copy.h"

#include <cstring>

namespace {
// Cuts the text at its first comma; returns what follows it, or null when
// there is no comma (the next field is then absent).
char* CutAtComma(char* field) {
    char* comma = std::strchr(field, ',');
    if (!comma)
        return nullptr;
    *comma = '\0';
    return comma + 1;
}
} // namespace

void GetCommandLine(char* lpCmdLine) {
    auto& env = tncparms.corvelparms;
    BoundedCopy(env.InitFileName, "corvel31.ini");
    if (!lpCmdLine || !*lpCmdLine)
        return;

    char* port = lpCmdLine;
    char* profile = CutAtComma(port);
    char* action = profile ? CutAtComma(profile) : nullptr;

    if (std::strlen(port) < 10)
        BoundedCopy(TncComPort, port);
    if (profile && *profile && std::strlen(profile) < 80)
        BoundedCopy(env.InitFileName, profile);
    if (action && std::strlen(action) == 1)
        env.InitializeTnc[0] = action[0];
}
