/*
 * The receive buffer leaves room past MaxChunk for the terminating NUL.
 */
#include "link/receive_globals.h"

char Tnc_Line_Out[510];
std::int32_t cbBytesRead = 0;
