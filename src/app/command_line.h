#pragma once
// The program's command line: port[,profile[,action]], e.g. "COM1,corvel31.ini,T".

// Sets the port name, the profile file name and the start-up action from the
// command line; commas in lpCmdLine are replaced by NULs as the fields are cut.
void GetCommandLine(char* lpCmdLine);
