#pragma once
// A device control block as termios settings.
#include "platform/comm/comm.h"
#include <termios.h>

// Checks dcb and writes its line settings into tio, in raw mode. XON/XOFF is
// left off when xonXoffOnLine is false (the simulator does it itself, as a
// TNC does). Returns 0, or IE_BAUDRATE, IE_BYTESIZE or IE_DEFAULT.
int DcbToTermios(const DCB& dcb, termios& tio, bool xonXoffOnLine);

// Puts a terminal in raw mode (bytes pass unchanged both ways), leaving its
// speed and framing as they are. Does nothing to a device that is no terminal.
void MakeRaw(int fd);
