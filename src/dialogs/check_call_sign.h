#pragma once
// The one check of an amateur call sign: a base call of 1 to 6 letters or
// digits, optionally a dash and an SSID of 1 to 15.
#include "platform/wintypes.h"

// Checks the typed text and normalises it in place: leading blanks skipped,
// trailing blanks cut, an empty or zero SSID dropped, leading zeros of the
// SSID dropped. Returns the call sign (inside lpCallSign, at its first
// non-blank character), or null after a box owned by HWindow has named the
// first rule broken.
char* CheckCallSign(HWND HWindow, char* lpCallSign);
