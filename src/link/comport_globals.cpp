#include "link/comport_globals.h"

char TncComPort[20];
std::int16_t idCommDev = -1; // no port is open at start
