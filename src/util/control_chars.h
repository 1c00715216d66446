#pragma once
// The control characters the program and the TNC exchange on the line.

// Puts the TNC into command mode.
constexpr char ControlC = 0x03;
// Flow control: the receiving side asks the other to resume (XON) or to hold (XOFF).
constexpr char XON = 0x11;
constexpr char XOFF = 0x13;
