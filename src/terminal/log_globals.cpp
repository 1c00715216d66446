/*
 * The shared flag that lets the program itself edit the receive log.
 */
#include "terminal/log_globals.h"

// Starts at 0, so the log refuses typed characters from the start.
std::int16_t LogWriteOK = 0;
