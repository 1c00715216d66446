/*
 * Uploads a composed text to the TNC without blocking. The constructor cuts each line into pieces
 * no longer than the packet allows and ends the list with "/EX\r". Each Step then writes as many
 * whole pieces as the port's transmit queue has room for. It stops on a port failure or when no
 * piece has found room for too long.
 */
#include "upload/line_upload.h"

#include "app/globals.h"
#include "app/main_window.h"
#include "link/comport.h"
#include "link/line_error_report.h"
#include "platform/comm/comm.h"
#include "terminal/tmyedit.h"
#include "util/bounded_copy.h"

#include <algorithm>
#include <cctype>

namespace {

// Paclen 0 means this size.
constexpr int TncLargestPaclen = 256;
constexpr int LongestPiece = 253;

// Line errors met while asking for room are news of the receive side: the
// log tells them, as it does when the receive path finds them.
void PassOnLineErrors(int flags) {
    // Errors go to the log only while the main window and its editor exist; otherwise they are
    // dropped.
    auto* main = dynamic_cast<TMainWindow*>(WindowFromHandle(hwndMainWindow));
    if (main && main->Editor)
        ReportLineErrors(static_cast<TMyEdit&>(*main->Editor), static_cast<unsigned>(flags));
}

} // namespace

// Paclen "128" gives 125. "0", only blanks or no leading digit give 256, capped to 253. "4" gives
// 1, which the caller refuses.
int UploadLineLimit(const char* paclen) {
    const std::string_view text = BoundedText(paclen, 30);
    std::size_t at = text.find_first_not_of(' ');
    int value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = std::min(value * 10 + (text[at] - '0'), 10 * TncLargestPaclen);
    if (value == 0)
        value = TncLargestPaclen;
    return std::min(value - 3, LongestPiece);
}

LineUpload::LineUpload(const std::vector<std::string>& lines, int limit, DWORD now)
    : lastProgress_(now) {
    // A limit below 1 is raised to 1, so the loop below always moves forward.
    const std::size_t most = static_cast<std::size_t>(std::max(limit, 1));
    for (const std::string& line : lines) {
        std::size_t at = 0;
        // The do-while gives an empty line one piece, "\r" alone. A 300-character line with limit
        // 125 gives pieces of 125, 125 and 50, each followed by a CR.
        do {
            pieces_.push_back(line.substr(at, most) + '\r');
            at += most;
        } while (at < line.size());
    }
    pieces_.push_back("/EX\r");
}

LineUpload::Progress LineUpload::Step(DWORD now) {
    COMSTAT stat{};
    const int flags = GetCommError(idCommDev, &stat);
    // Only these two flags stop the upload; any other line errors are passed to the log and
    // sending goes on.
    if (flags & (CE_MODE | CE_IOE)) {
        errorFlags_ = flags;
        return Progress::Failed;
    }
    if (flags)
        PassOnLineErrors(flags);

    int room = TncTransmitQueue - static_cast<int>(stat.cbOutQue);
    while (!pieces_.empty() && static_cast<int>(pieces_.front().size()) <= room) {
        if (!WriteNext(room))
            return Progress::Failed;
        lastProgress_ = now;
    }
    if (pieces_.empty())
        return Progress::Done;
    // This is reached only while pieces remain and none fit. DWORD subtraction is unsigned, so the
    // elapsed time stays right when the tick count wraps.
    if (now - lastProgress_ >= UploadStallLimitMs) {
        errorFlags_ = GetCommError(idCommDev, nullptr) | CE_TXFULL;
        return Progress::Stalled;
    }
    return Progress::Sending;
}

bool LineUpload::WriteNext(int& room) {
    const std::string& piece = pieces_.front();
    const int size = static_cast<int>(piece.size());
    // On a short write the piece stays at the front of the queue.
    if (WriteComm(idCommDev, piece.data(), size) != size) {
        errorFlags_ = GetCommError(idCommDev, nullptr);
        return false;
    }
    room -= size;
    pieces_.pop_front();
    return true;
}
