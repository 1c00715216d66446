#pragma once
// Line errors of the TNC port, told as lines in the receive log.
#include <string>

class TMyEdit;

// Inserts one line into the log for each error bit of ncomerr, in a fixed
// order; the overrun line also goes to the capture file while capturing.
void ReportLineErrors(TMyEdit& log, unsigned ncomerr);

// Inserts text as a line of its own: after a line break when the log does
// not end with one, and ended by CR LF.
void InsertOwnLine(TMyEdit& log, const std::string& text);
// The line went away (hung up, USB adapter pulled out): one line naming the
// port, its device and why, and the way back.
void ReportLineGone(TMyEdit& log, const char* port, const char* why);
