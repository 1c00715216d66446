/*
 * Speaks the AGW engine's TCP framing from the test side. Send packs a 36-byte header holding
 * kind, PID, two call fields and a little-endian data length, appends the data and writes all of
 * it. Received bytes are appended to received_, and Unpack cuts complete frames off its front,
 * leaving a partial frame for the next read. Next alternates Unpack with poll and recv under one
 * deadline; NextOfKind and DataUntil call Next with the time left on their own deadline, so their
 * total wait stays within timeoutMs while frames of other kinds are dropped.
 */
#include "support/agw_client.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::size_t HeaderSize = 36;
constexpr std::size_t CallSize = 10;
// A larger length is rejected rather than awaited.
constexpr std::size_t MaxData = 1 << 20; // more is a broken stream, not a frame

// At most 9 characters are written, so each 10-byte call field keeps at least one NUL; same-length
// replacement keeps the header at 36 bytes.
void PutCall(std::string& header, std::size_t at, const std::string& call) {
    header.replace(at, std::min(call.size(), CallSize - 1), call, 0, CallSize - 1);
}

// Reads up to the first NUL, or all 10 bytes when there is none.
std::string GetCall(const std::string& header, std::size_t at) {
    const std::string field = header.substr(at, CallSize);
    return field.substr(0, field.find('\0'));
}

// Little-endian: bytes 05 01 00 00 give 0x105, that is 261.
std::uint32_t GetU32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll treats a negative timeout as waiting forever.
int MsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<long>(0, left.count()));
}

} // namespace

AgwClient::AgwClient(int port) : fd_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("no AGW engine on port " + std::to_string(port));
}

AgwClient::~AgwClient() {
    if (fd_ >= 0)
        close(fd_);
}

// shutdown leaves the descriptor open, so a poll or recv on another thread sees end of stream
// instead of a closed descriptor; the destructor closes it.
void AgwClient::Shutdown() {
    shutdown(fd_, SHUT_RDWR);
}

void AgwClient::Send(const AgwFrame& frame) {
    std::string bytes(HeaderSize, '\0');
    bytes[4] = frame.kind;
    bytes[6] = static_cast<char>(frame.pid);
    PutCall(bytes, 8, frame.from);
    PutCall(bytes, 18, frame.to);
    for (int i = 0; i < 4; ++i)
        bytes[28 + static_cast<std::size_t>(i)] = static_cast<char>(frame.data.size() >> (8 * i));
    bytes += frame.data;
    for (std::size_t at = 0; at < bytes.size();) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; the loop
        // resends what a partial send left.
        const ssize_t n = send(fd_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
        if (n <= 0)
            throw std::runtime_error("the AGW engine closed the connection");
        at += static_cast<std::size_t>(n);
    }
}

bool AgwClient::Register(const std::string& call, int timeoutMs) {
    Send({'X', call, "", "", 0});
    const auto answer = NextOfKind('X', timeoutMs);
    // Confirmation is an X frame whose data is the single byte 1.
    return answer && answer->data == std::string(1, '\1');
}

std::optional<AgwFrame> AgwClient::Unpack() {
    if (received_.size() < HeaderSize)
        return std::nullopt;
    const std::uint32_t length = GetU32(received_, 28);
    // Checked before waiting for the body, so a corrupt length cannot make received_ grow without
    // bound.
    if (length > MaxData)
        throw std::runtime_error("the AGW engine sent a frame of " + std::to_string(length) +
                                 " bytes");
    if (received_.size() < HeaderSize + length)
        return std::nullopt;
    AgwFrame frame{.kind = received_[4],
                   .from = GetCall(received_, 8),
                   .to = GetCall(received_, 18),
                   .data = received_.substr(HeaderSize, length),
                   .pid = static_cast<std::uint8_t>(received_[6])};
    // Bytes are erased only once a whole frame is taken.
    received_.erase(0, HeaderSize + length);
    return frame;
}

std::optional<AgwFrame> AgwClient::Next(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (auto frame = Unpack())
            return frame;
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, MsLeft(deadline)) <= 0)
            return std::nullopt;
        char buffer[4096];
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        // Zero means the engine closed the stream, which also ends the wait with nothing.
        if (n <= 0)
            return std::nullopt;
        received_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::optional<AgwFrame> AgwClient::NextOfKind(char kind, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (auto frame = Next(MsLeft(deadline)))
        if (frame->kind == kind)
            return frame;
    return std::nullopt;
}

std::optional<std::string> AgwClient::DataUntil(const std::string& ending, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string data;
    while (!data.ends_with(ending)) {
        const auto frame = NextOfKind('D', MsLeft(deadline));
        if (!frame)
            return std::nullopt;
        data += frame->data;
    }
    return data;
}
