/*
 * Times a bare AGW client's upload: register A, connect to B, wait for the connect and the BBS
 * prompt, hand every frame over at once, then wait until the BBS stores the message, giving -1 at
 * any step that fails.
 */
#include "direct_upload.h"

#include "agw_bbs.h"
#include "support/agw_client.h"

#include <chrono>

namespace {
constexpr int RadioMs = 60000;
constexpr int UploadMs = 600000;
} // namespace

double DirectUpload(const DirewolfPair& pair, const std::string& wire, int frameData) {
    AgwBbs bbs(pair.b.agwPort, pair.b.call);
    AgwClient station(pair.a.agwPort);
    if (!station.Register(pair.a.call))
        return -1;
    station.Connect(pair.a.call, pair.b.call);
    if (!station.NextOfKind('C', RadioMs) || !station.DataUntil(" BBS >\r", RadioMs))
        return -1;
    const auto start = std::chrono::steady_clock::now();
    // With frameData 256, a text of 1000 bytes goes as 256, 256, 256 and 232, because substr clips
    // the last piece.
    for (std::size_t at = 0; at < wire.size(); at += static_cast<std::size_t>(frameData))
        station.SendData(pair.a.call, pair.b.call,
                         wire.substr(at, static_cast<std::size_t>(frameData)));
    if (!bbs.WaitForMessage(UploadMs))
        return -1;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    station.Disconnect(pair.a.call, pair.b.call);
    station.NextOfKind('d', RadioMs);
    return took.count();
}
