#pragma once
#include "params.h"

#include <functional>
#include <string>
#include <string_view>

// What the TNC sends to the terminal, shaped by the display parameters:
// ALFDISP (CR becomes CR LF, LF in data dropped), ACRDISP (line break after
// column n) and CASEDISP (for text received over the radio).
class Display {
public:
    using Sink = std::function<void(std::string_view)>;

    Display(const Params& params, Sink sink);

    // The TNC's own text and echo. Lines end in CR.
    void text(std::string_view s);
    // Text heard over the radio: CASEDISP applies too.
    void data(std::string_view s);
    // Bytes sent exactly as given (XON, BEL, the BS SP BS of a deletion).
    void raw(std::string_view bytes);
    // Ends the current line unless it is empty, so that what follows starts a line.
    void newLine();

    int column() const { return column_; }

private:
    struct Format {
        bool autoLineFeed;
        int width;
        int caseMode;
    };
    void emit(std::string_view s, Format f);
    void put(char c, Format f, std::string& out);
    void lineEnd(Format f, std::string& out);
    Format format(bool radioData) const;

    const Params& params_;
    Sink sink_;
    int column_ = 0;
};
