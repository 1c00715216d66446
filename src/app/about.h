#pragma once
class TWindow;
// The About box, modal over the main window.
void AboutVer(TWindow* parent);
