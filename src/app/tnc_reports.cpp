#include "app/tnc_reports.h"

#include <cctype>

namespace {

constexpr std::string_view Prompt = "cmd:";
constexpr std::string_view ConnectedTo = "*** CONNECTED to ";
constexpr std::string_view Disconnected = "*** DISCONNECTED";
constexpr std::string_view LinkState = "Link state is: ";

bool IsStampChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == ':' || c == '-' ||
           c == '/' || c == '.';
}

// A CONSTAMP time stamp ("09:05:00 ", "93-Mar-07 09:05:00 ") or nothing: a
// monitored frame's header ("W2JUP*>TESTER <UI>:") is no status line.
bool IsStamp(std::string_view text) {
    if (text.empty())
        return true;
    if (!std::isdigit(static_cast<unsigned char>(text.front())) || text.back() != ' ')
        return false;
    for (char c : text)
        if (!IsStampChar(c))
            return false;
    return true;
}

// The report after an optional stamp; npos when the line holds none.
std::size_t ReportAt(std::string_view line, std::string_view report) {
    const std::size_t at = line.find(report);
    return at != std::string_view::npos && IsStamp(line.substr(0, at)) ? at
                                                                       : std::string_view::npos;
}

std::string_view FirstWord(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text.substr(0, text.find_first_of(" \t"));
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

void TncReports::Read(std::string_view text) {
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            LineEnded();
            continue;
        }
        if (line_.size() < Kept)
            line_.push_back(c);
        else
            lineTooLong_ = true;
        // The prompt ends no line: the TNC waits after it.
        if (line_ == Prompt)
            mode_ = Mode::Command;
    }
}

void TncReports::LineEnded() {
    std::string_view line = line_;
    while (line.starts_with(Prompt))
        line.remove_prefix(Prompt.size());
    if (!lineTooLong_) {
        if (const std::size_t at = ReportAt(line, ConnectedTo); at != std::string_view::npos) {
            Connected(line.substr(at + ConnectedTo.size()), true);
        } else if (ReportAt(line, Disconnected) != std::string_view::npos) {
            Disconnect();
        } else if (line.starts_with(LinkState)) {
            const std::string_view state = line.substr(LinkState.size());
            if (state.starts_with("CONNECTED to "))
                Connected(state.substr(13), false);
            else if (state.starts_with("DISCONNECTED"))
                Disconnect();
        }
    }
    line_.clear();
    lineTooLong_ = false;
}

// A connect report starts a link, and the TNC converses by itself; the
// answer to a bare Connect tells of a link that may have been up a while.
void TncReports::Connected(std::string_view rest, bool reportedNow) {
    if (reportedNow) {
        ++connects_;
        mode_ = Mode::Converse;
    }
    link_ = Link::Connected;
    peer_ = FirstWord(rest);
}

void TncReports::Disconnect() {
    link_ = Link::Disconnected;
    peer_.clear();
}

bool IsConverseCommand(std::string_view line) {
    std::string word(Trimmed(line));
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (word == "K")
        return true;
    return word.size() >= 4 && std::string_view("CONVERSE").starts_with(word);
}
