#pragma once
// A small client of an AGW engine's network interface (direwolf's AGWPORT),
// written from the AGWPE protocol on its own so that it checks the front end
// rather than sharing its mistakes. A frame is a 36-byte header (port, kind,
// PID, the two call signs, the length of the data) and then the data.
#include <cstdint>
#include <optional>
#include <string>

struct AgwFrame {
    char kind = 0;
    std::string from;
    std::string to;
    std::string data;
    std::uint8_t pid = 0;
};

class AgwClient {
public:
    // Connects to the engine on this machine; throws when nothing listens.
    explicit AgwClient(int port);
    ~AgwClient();
    AgwClient(const AgwClient&) = delete;
    AgwClient& operator=(const AgwClient&) = delete;

    void Send(const AgwFrame& frame);
    // The frames a station sends on a link: connect, connected data (PID F0,
    // plain text) and disconnect.
    void Connect(const std::string& from, const std::string& to) { Send({'C', from, to, "", 0}); }
    void SendData(const std::string& from, const std::string& to, const std::string& data) {
        Send({'D', from, to, data, 0xF0});
    }
    void Disconnect(const std::string& from, const std::string& to) {
        Send({'d', from, to, "", 0});
    }
    // Registers the call sign, so the engine takes connects to it; true once
    // the engine confirmed.
    bool Register(const std::string& call, int timeoutMs = 5000);
    // The next frame from the engine; nothing when none came within timeoutMs.
    std::optional<AgwFrame> Next(int timeoutMs);
    // Frames until one of this kind; nothing when none came within timeoutMs.
    std::optional<AgwFrame> NextOfKind(char kind, int timeoutMs);
    // Ends the connection from our side: a Next() waiting on another thread
    // returns nothing.
    void Shutdown();
    // Connected data from the link until it ends with this text: what came,
    // or nothing when it did not come within timeoutMs.
    std::optional<std::string> DataUntil(const std::string& ending, int timeoutMs);

private:
    std::optional<AgwFrame> Unpack();

    int fd_ = -1;
    std::string received_;
};
