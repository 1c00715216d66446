#include "link/remote_query.h"

#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "platform/files/files.h"
#include "settings/parmdata.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// "Online, last restart <time>, <n> KB Free.\r". The figure is the whole
// number of kilobytes free, however large; the time is cut, never the end of
// the line, should it not fit.
int StatusReply(char (&reply)[90]) {
    char number[64];
    std::snprintf(number, sizeof number, "%" PRIu64, GetFreeSpace(0) >> 10);
    const char* const restart = tncparms.corvelparms.RestartTime;
    const int fixed = static_cast<int>(std::strlen("Online, last restart , ") +
                                       std::strlen(number) + std::strlen(" KB Free.\r"));
    const int room = static_cast<int>(sizeof reply) - 1 - fixed;
    const int length = std::snprintf(
        reply, sizeof reply, "Online, last restart %.*s, %s KB Free.\r", room, restart, number);
    return length < static_cast<int>(sizeof reply) ? length : static_cast<int>(sizeof reply) - 1;
}

} // namespace

void AnswerRemoteQuery(char query) {
    char reply[90];
    int length = 0;
    switch (query) {
    case '?':
        length = StatusReply(reply);
        break;
    case 'D':
        length = std::snprintf(reply, sizeof reply, "GPS offline, last differential: \r");
        break;
    default:
        length = std::snprintf(reply, sizeof reply, "Unknown command.\r");
        break;
    }
    WriteComm(idCommDev, reply, length);
}
