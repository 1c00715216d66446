/*
 * Start-up values: no capture file, printing off and no print job.
 */
#include "app/capture.h"

std::int16_t LogFileHandle = 0;
std::int16_t idPrinter = -1;
HPJOB hPrintJob = 0;
