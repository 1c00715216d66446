#pragma once
// Platform side of fonts: LOGFONT and QFont.
//   lfHeight < 0: pixel size of the characters; > 0: pixel height of the
//   cell (taken as the pixel size); 0: the default size.
//   lfWeight: 0 is normal, otherwise 1..1000 as Qt's weights.
//   lfItalic, lfUnderline, lfStrikeOut; lfFaceName is the family.
//   FIXED_PITCH or FF_MODERN ask for a fixed-pitch face.
#include "platform/font/font.h"
#include <QFont>

QFont FontFromLogFont(const LOGFONT& logFont);
LOGFONT LogFontFromFont(const QFont& font);
// The font behind a handle; false when the handle is not a live font.
bool FontFromHandle(HFONT handle, QFont& font);
// What the log and the compose editor show with no saved font.
QFont DefaultFixedFont();
