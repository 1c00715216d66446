#pragma once
// Text between the program's bytes and Qt: the program's text is bytes shown
// as Latin-1, multi-line text has CR LF line ends, and every copy into a
// caller's buffer is bounded by the buffer's size.
#include <QString>
#include <string>
#include <string_view>

class QWidget;

// Latin-1 bytes; a character Latin-1 lacks becomes '?'.
std::string ToBytes(const QString& text);
QString FromBytes(std::string_view bytes);
// Copies at most size-1 bytes and a NUL; returns the number copied.
int CopyOut(std::string_view text, char* buffer, int size);

// The text a widget shows: an edit field's text (multi-line with CR LF line
// ends), a button's or label's text, a combo box's edit text, a window's title.
QString WidgetText(const QWidget* widget);
void SetWidgetText(QWidget* widget, const QString& text);
