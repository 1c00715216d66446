#pragma once
// The Tnc menu's commands that do nothing but talk to the TNC are greyed
// while there is no line to talk on: the port did not open, or its line went
// away. RESTART stays live: it is the way back.

// lineUp: the TNC port is open and its line is there.
void EnablePortCommands(bool lineUp);
