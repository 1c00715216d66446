#pragma once
// The Tnc menu's commands that do nothing but talk to the TNC are greyed
// while there is no line to talk on: the port did not open, or its line went
// away. RESTART stays live: it is the way back.
#include "platform/wintypes.h"

// lineUp: the TNC port is open and its line is there.
void EnablePortCommands(bool lineUp);

// The dialogs that set the TNC's parameters open only while the TNC can hear
// them: they keep what they send as what the TNC now has, so with no line
// the settings would say what the TNC never got. Otherwise one box says why,
// and false.
bool TncLineForSettings(HWND owner);
