#pragma once
// How an edit control's bytes are shown: Latin-1, and each line end (CR LF,
// a lone CR, a lone LF) as one line break.
#include <QString>
#include <string_view>

QString DisplayText(std::string_view bytes);
// Characters DisplayText gives for bytes, without building the text.
int DisplayLength(std::string_view bytes);
// Characters the view loses when the first count bytes of text are cut: a
// CR LF split by the cut keeps its one line break for the LF that stays.
int DisplayCutLength(std::string_view text, std::size_t count);
// Where byte position pos of text lies in the shown text.
int DisplayPosition(std::string_view text, std::size_t pos);
// The bytes for text typed or pasted into a Qt editor: line breaks as CR LF.
std::string BytesOfDisplay(const QString& text);
