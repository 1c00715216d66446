#pragma once
// Opening the TNC's serial port with the line settings of the settings record.
#include "link/comport_globals.h"
#include "settings/parmdata.h"

#include <cstddef>

// The driver's queues for the TNC port: what it may hold received, and what
// it may hold still to be sent.
constexpr int TncReceiveQueue = 2048;
constexpr int TncTransmitQueue = 20480;

// Opens TncComPort, sets its line settings and flow control, and asks for
// receive notifications to the main window; reports failures in boxes.
void OpenComPort();
// 1 when TncComPort is one of COM1 to COM4 (exact capitals), else 0.
int CheckForValidPort();
// The TNC port is open and its line has not gone away: what is written to
// it can reach the TNC.
bool TncLineUp();

// The definition the port's block is built from: TncComPort, a colon and
// the whole of ComEnvironment, never cut short.
constexpr std::size_t PortDefinitionSize =
    sizeof TncComPort + 1 + sizeof tncparms.corvelparms.ComEnvironment;
void GetPortDefinition(char (&lpDef)[PortDefinitionSize]);
