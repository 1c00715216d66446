#pragma once
// The settings record's profile: loaded when the main window is built, partly
// reloaded after a TNC reset, written once at exit. Sections "Corvel31",
// "font" and "strings" of the file named by tncparms.corvelparms.InitFileName.
//
// Every section reader and writer takes the profile file name. A null name is
// a profile with no keys at all: readers give every field its default and
// touch no file (that is how a TNC reset reloads the TNC parameter blocks);
// writers write nothing.
#include "platform/wintypes.h"

// reset 0: loads the whole record from the profile. Otherwise puts the TNC
// parameter blocks back to their defaults, keeping the environment, log font,
// connect strings and line settings. Both end by deriving the port settings.
void GetCorvelProfile(int reset);
// Writes every block, or only "SaveSettings"=0 when saving on exit is off,
// then puts the file on disk. A failed write leaves the old file as it was.
void WriteCorvelProfile();

// Program environment, section "Corvel31".
void GetProfileEnviron(LPCSTR lpszfilename);
void WriteProfileEnviron(LPCSTR lpszfilename);
// Log font, section "font"; read only once a font has been chosen.
void GetProfileLogFont(LPCSTR lpszfilename);
void WriteProfileLogFont(LPCSTR lpszfilename);
// Connect strings, section "strings".
void GetProfileConnectStrings(LPCSTR lpszfilename);
void WriteProfileConnectStrings(LPCSTR lpszfilename);
// TNC serial line settings, section "Corvel31".
void GetProfileCommunications(LPCSTR lpszfilename);
void WriteProfileCommunications(LPCSTR lpszfilename);

// TNC parameter blocks, section "Corvel31"; their defaults are the TNC's
// own values after a reset.
void GetProfileMonitor(LPCSTR lpszfilename);
void WriteProfileMonitor(LPCSTR lpszfilename);
void GetProfileCallsigns(LPCSTR lpszfilename);
void WriteProfileCallsigns(LPCSTR lpszfilename);
void GetProfileTiming(LPCSTR lpszfilename);
void WriteProfileTiming(LPCSTR lpszfilename);
void GetProfileFormat(LPCSTR lpszfilename);
void WriteProfileFormat(LPCSTR lpszfilename);
void GetProfileLink(LPCSTR lpszfilename);
void WriteProfileLink(LPCSTR lpszfilename);
void GetProfileDigipeater(LPCSTR lpszfilename);
void WriteProfileDigipeater(LPCSTR lpszfilename);
void GetProfileMailbox(LPCSTR lpszfilename);
void WriteProfileMailbox(LPCSTR lpszfilename);
void GetProfileDisplay(LPCSTR lpszfilename);
void WriteProfileDisplay(LPCSTR lpszfilename);

// Port settings of TncComPort: ComEnvironment and FlowType from the system's
// [ports] entry, then either ComEnvironment rebuilt from the record's line
// settings (when Tbaud > 0) or the line settings taken from ComEnvironment.
void GetProfileComport();
// Cuts the flow field (after a fourth comma within the first 20 characters)
// off ComEnvironment and returns its letter; NUL when there is none.
char GetFlowType();
// ComEnvironment = Tbaud, parity letter, Awlen and one stop bit ("4800,o,7,1").
void GetUserEnvironment();
// Tbaud, Awlen and Parity from the fields of ComEnvironment, as the port's
// definition reads them: a parity letter in either case, and a missing or
// empty data bits field 8 (the port's default) once the rate is known;
// missing fields give 0 otherwise.
void PutEnvironmentSettings();
