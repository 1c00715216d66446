#pragma once
// The text a widget shows, as the program reads and sets it: multi-line
// text has CR LF line ends.
#include "platform/text/byte_text.h"

class QWidget;

// The text a widget shows: an edit field's text (multi-line with CR LF line
// ends), a button's or label's text, a combo box's edit text, a window's title.
QString WidgetText(const QWidget* widget);
void SetWidgetText(QWidget* widget, const QString& text);
