// Whatever an AGW engine sends, in pieces of any size: the frame reader and
// the monitored-frame parser must neither crash nor keep more than a frame.
#include "agw_frame.h"
#include "agw_monitor.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte sets how the stream is cut into reads.
    std::size_t piece = 1 + data[0] % 64;
    std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
    AgwFrameReader reader;
    std::vector<AgwFrame> frames;
    while (!stream.empty() && !reader.failed()) {
        std::size_t n = std::min(piece, stream.size());
        reader.feed(stream.substr(0, n), frames);
        stream.remove_prefix(n);
    }
    for (const auto& frame : frames) {
        if (frame.data.size() > kAgwMaxDataLen || frame.callFrom.size() > 10)
            __builtin_trap();
        if (auto heard = ParseAgwMonitor(frame.data); heard && heard->digis.size() > 8)
            __builtin_trap();
    }
    // The monitor parser on the raw bytes too, without the frame around them.
    ParseAgwMonitor(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
