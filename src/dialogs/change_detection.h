#pragma once
// Change detection and command emission, shared by the parameter dialogs:
// a value the user entered is compared with the one the settings record
// holds, and only a change is stored and sent to the TNC (after a
// control-C, as " Word value\r" or " Word ON\r" / " Word OFF\r").
//
// A settings field is passed as the span of its whole array, so that no
// copy into it can pass its end.
#include "platform/wintypes.h"
#include <cstdint>
#include <span>

// A number held as decimal text. Returns 0 when the value is rejected (out
// of LowLimit..HiLimit, compared as 16-bit unsigned numbers, or returnOK 0:
// the text was no number) after a box says so; 1 when its text equals the
// stored one; -1 when it changed: stored, and sent when commandTnc is nonzero.
std::int16_t CheckChangesToEditInt(HWND HWindow, std::span<char> lpoldparm, WORD newparm,
                                   LPCSTR lpCmdKeyWord, std::int16_t LowLimit, std::int16_t HiLimit,
                                   std::int16_t returnOK, std::int16_t commandTnc);

// An on/off switch held as 0 or 1: a change to the other state is stored
// and sent. Any other value, stored or shown, changes nothing.
void CheckChangesToCheckBox(std::int16_t& oldparm, std::int16_t newparm, LPCSTR lpCmdKeyWord);

// A free text: reads at most cbMax-1 characters of the edit control into
// the setting ("OFF" when it is empty or blanks only); nonzero when the
// text changed. Nothing is sent: the caller builds its own command.
std::int16_t CheckTextChanges(HWND HWindow, std::int16_t EditId, std::span<char> lpszTextParm,
                              std::int16_t cbMax);
