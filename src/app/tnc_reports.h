#pragma once
// What the TNC tells of its link and its mode, read from its output as it
// arrives: "*** CONNECTED to CALL" (after "cmd:" or a CONSTAMP time stamp
// too), "*** DISCONNECTED", the answer "Link state is: ..." and the "cmd:"
// prompt. A report may come split across reads. Only the first bytes of a
// line are kept, so any amount of text costs the same.
#include <cstddef>
#include <string>
#include <string_view>

class TncReports {
public:
    enum class Link { Unknown, Connected, Disconnected };
    enum class Mode { Unknown, Command, Converse };

    void Read(std::string_view text);
    // The TNC was told to converse.
    void ConverseSent() { mode_ = Mode::Converse; }

    Link link() const { return link_; }
    const std::string& peer() const { return peer_; } // while connected
    Mode mode() const { return mode_; }
    // Counts the connect reports: each starts a link, at the time it is read.
    unsigned connects() const { return connects_; }

private:
    void LineEnded();
    void Connected(std::string_view rest, bool reportedNow);
    void Disconnect();

    static constexpr std::size_t Kept = 96;
    std::string line_; // the first Kept bytes of the current line
    bool lineTooLong_ = false;
    Link link_ = Link::Unknown;
    std::string peer_;
    Mode mode_ = Mode::Unknown;
    unsigned connects_ = 0;
};

// A line typed for the TNC that tells it to converse: CONVERSE or its
// abbreviation down to CONV, or K (any case, blanks around).
bool IsConverseCommand(std::string_view line);
