#pragma once
// Qt keys and the virtual-key codes and characters of WM_KEYDOWN / WM_CHAR.
#include "platform/owl/messages.h"

class QKeyEvent;

// The virtual-key code of a Qt key; 0 for keys the program has no name for.
WPARAM VirtualKeyOf(int qtKey);
// The Qt key for a virtual-key code; Qt::Key_unknown if none.
int QtKeyOf(WPARAM virtualKey);
// The character WM_CHAR carries for this key press (Latin-1; '?' for a
// character Latin-1 lacks), or -1 when the key types no character.
int CharOfKeyEvent(const QKeyEvent& event);
