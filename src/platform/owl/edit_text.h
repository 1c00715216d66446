#pragma once
// How an edit control's bytes are shown: each line end (CR LF, a lone CR, a
// lone LF) as one line break, and the other bytes either as Latin-1 (an
// editor the user types in: every byte comes back as it went in) or readable,
// as the log shows what stations send (UTF-8 where the bytes are valid UTF-8,
// Windows-1252 otherwise; see platform/text/readable_text.h).
#include <QString>
#include <string_view>

enum class Shown { Latin1, Readable };

QString DisplayText(std::string_view bytes, Shown how = Shown::Latin1);

// The rest is about readable text, as the log's view keeps up with its model.
// Characters (UTF-16 units) DisplayText gives for bytes, without building the text.
int DisplayLength(std::string_view bytes);
// Where byte position pos of text lies in the shown text.
int DisplayPosition(std::string_view text, std::size_t pos);
// What the view changes when the first count bytes of text are cut: it
// loses `removed` characters at the front and shows `remains` there instead,
// the bytes of a character the cut split that stay (each shown on its own
// now). A CR LF split by the cut keeps its one line break for the LF.
struct DisplayCut {
    int removed = 0;
    std::string_view remains;
};
DisplayCut CutDisplay(std::string_view text, std::size_t count);

// The bytes for text typed or pasted into a Qt editor: line breaks as CR LF.
std::string BytesOfDisplay(const QString& text);
