#pragma once
// The main menu's Save As item follows the size of the log: greyed once the
// log holds more than a save can be trusted with, enabled again when cleared.

// MF_GRAYED greys "Save&As..." (24334) on the main window's menu, MF_ENABLED
// enables it.
void DoSaveAsMenuChange(int Mf_Request);
