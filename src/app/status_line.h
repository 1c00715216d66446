#pragma once
// The status bar under the log, always current: the port and its device, the
// line settings as the driver holds them, whether the TNC's output is held,
// the link and the mode as far as the TNC's own reports tell, capture and
// printing when on, and a line that is gone. What the program learns is told
// here, and the state is kept here alone; nothing here sends anything.
#include <cstdint>

// A port was opened and got its XON. A TNC that then says nothing for a few
// seconds gets one line: the device or the baud rate may be wrong.
void StatusPortOpened();
// XOFF (true) or XON (false) was sent to the TNC.
void StatusOutputHeld(bool held);
// The TNC was told to converse.
void StatusConverseSent();
// A line was sent from the command line (it may tell the TNC to converse).
void StatusCommandSent(const char* line, int n);
// Text received from the TNC, as the log gets it.
void StatusReceived(const char* text, int n);
// The error flags read from the port: CE_IOE means the line is gone.
void StatusLineErrors(unsigned errors);
// Shows the state now, reading the port, capture and printing afresh.
void ShowStatusLine();
