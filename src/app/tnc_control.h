#pragma once
// Operations on the TNC as a whole, shared by the menus, dialogs and upload.

// The character from which the TNC learns the line's rate.
constexpr char AutobaudChar = '*';

// Sends the clock command "DAYTIME yy mm dd hh mm\r\n" for the local time now
// and records that time in RestartTime.
void TimeSet();
// Control-C: puts the TNC into command mode.
void DoControlC();
// "Converse\r": puts the TNC into converse mode.
void TurnOnConverse();
