#pragma once
// Disk capture file and printer port of the received text. The receive path
// copies every received chunk to both while they are open.
#include <cstdint>

// Capture file: 0 none, -1 the last creation failed, otherwise open.
extern std::int16_t LogFileHandle;
// Printer port id: -1 while printing is off.
extern std::int16_t idPrinter;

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
