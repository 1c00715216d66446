/*
 * Sends whole-TNC commands on idCommDev; TurnOnConverse also tells the status bar that the mode
 * changed.
 */
#include "app/tnc_control.h"

#include "app/status_line.h"
#include "link/comport_globals.h"
#include "platform/comm/comm.h"
#include "settings/parmdata.h"
#include "util/control_chars.h"

#include <cstring>
#include <ctime>

void TimeSet() {
    // tzset makes localtime_r use the current TZ, so a changed time zone is picked up.
    tzset();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);

    char command[40];
    // The returned length omits the terminator, so no NUL is sent.
    std::size_t length =
        std::strftime(command, sizeof command, "DAYTIME %y %m %d %H %M\r\n", &local);
    std::strftime(tncparms.corvelparms.RestartTime, sizeof tncparms.corvelparms.RestartTime,
                  "%y %m %d %H %M", &local);
    WriteComm(idCommDev, command, static_cast<int>(length));
}

void DoControlC() {
    TransmitCommChar(idCommDev, ControlC);
}

void TurnOnConverse() {
    WriteComm(idCommDev, "Converse\r", 9);
    StatusConverseSent();
}
