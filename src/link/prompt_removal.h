#pragma once
// The TNC's command-mode prompt, taken off the receive log once it arrives.
class TMyEdit;

// A last line that begins with the prompt "cmd:" loses those four characters,
// the count of received characters follows, and the command line dialog, when
// open, gets the keyboard: the TNC waits for a command.
void RemovePrompt(TMyEdit& log);
