#pragma once
// While the Connect/Upload dialog is open, the command line and the Monitor
// Options dialog are closed and the parameter dialogs' commands greyed.

// enable is MF_GRAYED (1) to disable, MF_ENABLED (0) to enable again. The
// commands come back only when every disable request has been answered by an
// enable request.
void DoIncompatWindows(int enable);
