/*
 * Turns TNC output into terminal bytes while tracking the cursor column. Each call reads ALFDISP,
 * ACRDISP and CASEDISP afresh, passes every byte through put, and hands the result to the sink in
 * one piece.
 */
#include "display.h"

#include <cctype>

Display::Display(const Params& params, Sink sink) : params_(params), sink_(std::move(sink)) {}

// CASEDISP is forced to 0 for the TNC's own text, so only radio data is recased: 1 lowers it and 2
// raises it.
Display::Format Display::format(bool radioData) const {
    return Format{params_.on("ALFDISP"), params_.number("ACRDISP"),
                  radioData ? params_.number("CASEDISP") : 0};
}

void Display::lineEnd(Format f, std::string& out) {
    out += '\r';
    if (f.autoLineFeed)
        out += '\n';
    column_ = 0;
}

void Display::put(char c, Format f, std::string& out) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '\r') {
        lineEnd(f, out);
    } else if (c == '\n') {
        if (!f.autoLineFeed)
            out += c;
    } else if (c == '\b') {
        out += c;
        if (column_ > 0)
            --column_;
    } else if (byte < 0x20 || byte == 0x7f) {
        out += c;
    } else {
        // With ACRDISP 80, the 81st printable character first ends the line and then lands in
        // column 1; a width of 0 never wraps.
        if (f.width > 0 && column_ >= f.width)
            lineEnd(f, out);
        if (f.caseMode == 1)
            c = static_cast<char>(std::tolower(byte));
        else if (f.caseMode == 2)
            c = static_cast<char>(std::toupper(byte));
        out += c;
        ++column_;
    }
}

void Display::emit(std::string_view s, Format f) {
    std::string out;
    out.reserve(s.size() + s.size() / 16);
    for (char c : s)
        put(c, f, out);
    sink_(out);
}

void Display::text(std::string_view s) {
    emit(s, format(false));
}

void Display::data(std::string_view s) {
    emit(s, format(true));
}

void Display::raw(std::string_view bytes) {
    // Bytes pass through unchanged, but the column still follows them: printables advance it and
    // BS moves it back.
    for (char c : bytes) {
        if (c == '\b' && column_ > 0)
            --column_;
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            ++column_;
    }
    sink_(bytes);
}

void Display::newLine() {
    if (column_ != 0)
        text("\r");
}
