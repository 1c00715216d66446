#pragma once
// The upload of a composed text to the TNC. It never waits: each step hands
// the port's transmit queue what it has room for, so the window keeps
// receiving while a long message goes out at the line's pace.
#include "platform/wintypes.h"
#include <deque>
#include <string>
#include <vector>

// The longest piece of a line that goes out, from the TNC's packet length
// (decimal text; 0, or no number, means 256): 3 less, at most 253. A result
// of 1 or less leaves no room for text.
int UploadLineLimit(const char* paclen);

// How long the next piece may find no room before the upload gives up.
constexpr DWORD UploadStallLimitMs = 30000;

class LineUpload {
public:
    // lines: the text's lines without their ends. Each goes out in pieces of
    // at most limit characters (2 or more), each piece followed by a CR; an
    // empty line is a CR alone; "/EX\r" ends the message.
    LineUpload(const std::vector<std::string>& lines, int limit, DWORD now);

    enum class Progress { Sending, Done, Stalled, Failed };
    // Queues the pieces that fit now. Stalled: no piece found room for
    // UploadStallLimitMs; Failed: the port refused a write or is not open.
    // After either, ErrorFlags() holds the flags to report.
    Progress Step(DWORD now);
    int ErrorFlags() const { return errorFlags_; }
    bool Finished() const { return pieces_.empty(); }

private:
    bool WriteNext(int& room);

    std::deque<std::string> pieces_;
    DWORD lastProgress_;
    int errorFlags_ = 0;
};
