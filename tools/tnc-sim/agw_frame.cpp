/*
 * Builds and parses AGW frames. Each has a fixed header: port at byte 0, kind at 4, pid at 6,
 * 10-byte NUL-padded calls at 8 and 18, and a little-endian 32-bit data length at 28. The data
 * follows. AgwFrameReader buffers a byte stream and cuts out whole frames. A length above
 * kAgwMaxDataLen puts it in a failed state, and only reset clears that state.
 */
#include "agw_frame.h"

#include <algorithm>

namespace {

constexpr std::size_t kCallField = 10;
constexpr std::size_t kKindAt = 4, kPidAt = 6, kFromAt = 8, kToAt = 18, kLenAt = 28;

void putCall(std::string& out, std::size_t at, std::string_view call) {
    // Nine characters and a NUL at most: the engine reads the field as a C string.
    std::size_t n = std::min(call.size(), kCallField - 1);
    // Replacing n bytes with n bytes keeps the size. The rest of the field stays NUL from the
    // header's fill.
    out.replace(at, n, call.substr(0, n));
}

std::string getCall(std::string_view header, std::size_t at) {
    std::string_view field = header.substr(at, kCallField);
    // The call ends at the first NUL. A field with no NUL gives all 10 bytes.
    return std::string(field.substr(0, field.find('\0')));
}

std::uint32_t getU32(std::string_view bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

void putU32(std::string& out, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

} // namespace

std::string EncodeAgwFrame(const AgwFrame& frame) {
    std::string out(kAgwHeaderSize, '\0');
    out[0] = static_cast<char>(frame.port);
    out[kKindAt] = frame.kind;
    out[kPidAt] = static_cast<char>(frame.pid);
    putCall(out, kFromAt, frame.callFrom);
    putCall(out, kToAt, frame.callTo);
    putU32(out, kLenAt, static_cast<std::uint32_t>(frame.data.size()));
    return out + frame.data;
}

std::string AgwDigiList(const std::vector<std::string>& via) {
    // One count byte, then one 10-byte call field per digipeater.
    std::string data(1, static_cast<char>(via.size()));
    for (const auto& digi : via) {
        std::string field(kCallField, '\0');
        putCall(field, 0, digi);
        data += field;
    }
    return data;
}

std::uint32_t AgwCount(std::string_view data) {
    // Data shorter than 4 bytes counts as 0.
    return data.size() < 4 ? 0 : getU32(data, 0);
}

bool AgwFrameReader::feed(std::string_view bytes, std::vector<AgwFrame>& out) {
    if (failed_)
        return false;
    buffer_.append(bytes);
    std::size_t at = 0;
    while (buffer_.size() - at >= kAgwHeaderSize) {
        std::string_view header = std::string_view(buffer_).substr(at, kAgwHeaderSize);
        std::uint32_t len = getU32(header, kLenAt);
        if (len > kAgwMaxDataLen) {
            failed_ = true;
            badLength_ = len;
            buffer_.clear();
            return false;
        }
        // The frame is incomplete: its bytes stay buffered for the next feed.
        if (buffer_.size() - at - kAgwHeaderSize < len)
            break;
        AgwFrame frame;
        frame.port = static_cast<std::uint8_t>(header[0]);
        frame.kind = header[kKindAt];
        frame.pid = static_cast<std::uint8_t>(header[kPidAt]);
        frame.callFrom = getCall(header, kFromAt);
        frame.callTo = getCall(header, kToAt);
        frame.data = buffer_.substr(at + kAgwHeaderSize, len);
        out.push_back(std::move(frame));
        at += kAgwHeaderSize + len;
    }
    // The consumed frames are erased in one go, not one erase per frame.
    buffer_.erase(0, at);
    return true;
}

void AgwFrameReader::reset() {
    buffer_.clear();
    failed_ = false;
    badLength_ = 0;
}
