#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One frame of the AGW engine's TCP protocol: a 36-byte header (radio port,
// kind letter, PID, two 10-byte call fields, data length, a user word, all
// little-endian), then the data.
struct AgwFrame {
    std::uint8_t port = 0;
    char kind = 0;
    std::uint8_t pid = 0;
    std::string callFrom; // at most 9 characters go out; longer is cut
    std::string callTo;
    std::string data;
};

constexpr std::size_t kAgwHeaderSize = 36;
// Nothing an engine sends legitimately comes near this (an AX.25 frame is
// well under 1 KB); a larger length means the stream is out of step.
constexpr std::uint32_t kAgwMaxDataLen = 64 * 1024;

std::string EncodeAgwFrame(const AgwFrame& frame);

// The digipeater list of a 'v' (connect via) or 'V' (unproto via) frame:
// their number in one byte, then 10 bytes for each call.
std::string AgwDigiList(const std::vector<std::string>& via);
// The count in a 'Y' or 'y' answer (0 when it is too short).
std::uint32_t AgwCount(std::string_view data);

// Reassembles frames from a byte stream that arrives in pieces of any size.
class AgwFrameReader {
public:
    // Takes bytes and appends every frame completed by them to out. Returns
    // false once a header announces more than kAgwMaxDataLen bytes: the
    // stream cannot be trusted after that, and the reader takes nothing more
    // until reset().
    bool feed(std::string_view bytes, std::vector<AgwFrame>& out);
    void reset();
    bool failed() const { return failed_; }
    // The data length that made the reader give up.
    std::uint32_t badLength() const { return badLength_; }

private:
    std::string buffer_;
    bool failed_ = false;
    std::uint32_t badLength_ = 0;
};
