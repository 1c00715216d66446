#pragma once
// A device control block as termios settings.
#include "platform/comm/comm.h"
#include <termios.h>

// Checks dcb and writes its line settings into tio, in raw mode. XON/XOFF is
// left off when xonXoffOnLine is false (the simulator does it itself, as a
// TNC does). Returns 0, or IE_BAUDRATE, IE_BYTESIZE or IE_DEFAULT.
int DcbToTermios(const DCB& dcb, termios& tio, bool xonXoffOnLine);

// A pseudo-terminal carries bytes, not framed characters: the kernel keeps it
// at eight bits without parity, and the C library reports any other framing
// as a failure. Its termios asks for that framing, so that the speed and the
// rest are set; the block keeps the framing the line was given.
void KeepPseudoTerminalFraming(termios& tio);

// Puts a terminal in raw mode (bytes pass unchanged both ways), leaving its
// speed and framing as they are. Does nothing to a device that is no terminal.
void MakeRaw(int fd);
