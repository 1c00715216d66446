#pragma once
// Disk capture file and printer of the received text. The receive path
// copies every received chunk to both while they are open.
#include "platform/print/print.h"

#include <cstdint>
#include <string>

// Capture file: 0 none, -1 the last creation failed, otherwise open.
extern std::int16_t LogFileHandle;
// Printer port id: -1 while printing is off, or printing goes to CUPS.
extern std::int16_t idPrinter;
// The CUPS print job while printing goes there (no printer port is named), else 0.
extern HPJOB hPrintJob;

// Closes any open capture file and creates the named one empty
// (LogFileHandle -1 when it cannot be); "Close disk capture file" is enabled.
void SetUpLogFile(char* lpszfilename);
// Appends received text to the capture file while capture is on. The first
// write that fails ends capture as "Close disk capture file" does, keeping
// what the file holds, and tells the user which file and why: every later
// byte would be lost without a word.
void WriteToCapture(const char* text, unsigned count);
// Capture on and off, with the check mark of "Capture!".
void StartDiskCapture();
void StopDiskCapture();
// Capture off, the file closed, "Close disk capture file" greyed.
void CloseDiskCaptureFile();
// DefPrinterPort = the port of the system's default printer, the third field
// of [windows] device= in the system profile ("Text printer,raw,LPT1:").
void GetDefPrinterPort();
// Received text to the printer while printing is on. A print job that fails
// (the print server gone) ends printing, and the user is told why.
void WriteToPrinter(const char* text, unsigned count);
// Printing off: a printer port drops what it has not taken yet, a print job
// is ended so that it prints. A job that cannot end well is told in a box
// owned by window, or on standard error when window is 0 (at exit).
void StopPrinting(HWND window);
// Where printing goes while it is on ("LPT1:", or the CUPS destination), else "".
std::string PrintingTo();
