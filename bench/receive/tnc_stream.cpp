/*
 * Builds a fixed-size, repeatable imitation of TNC output from a seeded Mersenne Twister. Each
 * step appends one piece: a prompt, a connected station's text, a BBS listing line or a monitored
 * frame with a time stamp. Writer only appends to one string, and MakeTncStream loops until that
 * string is long enough and then cuts it to size.
 */
#include "tnc_stream.h"

#include <array>
#include <cstdio>
#include <random>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 6> Calls = {"W2JUP", "KA2DEW", "WB2OSZ",
                                                   "K1ABC", "W9XYZ",  "N0BBS"};
constexpr std::array<std::string_view, 5> Texts = {
    "Testing the new vertical, please report my signal. 73 Jim",
    "Good evening Bob, how is the weather in Chicago?",
    "Cold and windy, 20 degrees. How is Boston tonight?",
    "N0BBS BBS in Kansas City, 3 messages. Connect N0BBS",
    "Snowing lightly here. Time for dinner, 73 Bob.",
};

class Writer {
public:
    // The 256 spare bytes cover the last piece, which can run past bytes before the loop checks
    // the size again.
    explicit Writer(std::size_t bytes) { out_.reserve(bytes + 256); }

    void Stamp(unsigned second) {
        char stamp[32];
        // The step number serves as the second of the day: 3725 prints as 01:02:05.
        std::snprintf(stamp, sizeof stamp, "05/06/24 %02u:%02u:%02u ", second / 3600 % 24,
                      second / 60 % 60, second % 60);
        out_ += stamp;
    }
    void Frame(std::mt19937& random, unsigned second) {
        Stamp(second);
        out_ += Calls[random() % Calls.size()];
        out_ += random() % 2 ? "*>" : ">";
        out_ += Calls[random() % Calls.size()];
        out_ += random() % 3 ? " <UI>:\r\n" : " <I R2 S5>:\r\n";
        out_ += Texts[random() % Texts.size()];
        out_ += "\r\n";
    }
    void Connected(std::mt19937& random) {
        out_ += "W2JUP copies: ";
        out_ += Texts[random() % Texts.size()];
        out_ += "\r\n";
    }
    void Listing(unsigned number) {
        char line[96];
        std::snprintf(line, sizeof line, "%-5u N    %4u W2JUP  KA2DEW 0506/%04u Meeting notes\r\n",
                      number, 900 + number % 4000, number % 2400);
        out_ += line;
    }
    // The TNC answers a command and waits: the next frame follows the prompt.
    void Prompt() { out_ += "cmd:"; }

    std::string& Text() { return out_; }

private:
    std::string out_;
};

} // namespace

std::string MakeTncStream(std::size_t bytes) {
    // The fixed seed gives the same sequence of draws, so equal sizes always yield identical
    // bytes.
    std::mt19937 random(88);
    Writer writer(bytes);
    for (unsigned n = 0; writer.Text().size() < bytes; ++n) {
        // Out of ten draws, one adds a prompt, two add connected text, one adds a listing line and
        // six add frames.
        switch (random() % 10) {
        case 0:
            writer.Prompt();
            break;
        case 1:
        case 2:
            writer.Connected(random);
            break;
        case 3:
            writer.Listing(n);
            break;
        default:
            writer.Frame(random, n);
            break;
        }
    }
    // Drops the overshoot, so the stream is exactly bytes long and may end mid-line.
    writer.Text().resize(bytes);
    return std::move(writer.Text());
}
