#pragma once
// Line errors of the TNC port, told as lines in the receive log.
class TMyEdit;

// Inserts one line into the log for each error bit of ncomerr, in a fixed
// order; the overrun line also goes to the capture file while capturing.
void ReportLineErrors(TMyEdit& log, unsigned ncomerr);
