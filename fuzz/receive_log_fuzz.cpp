// The receive path's text handling, chunk by chunk as the TNC port delivers
// it: the receive filter, the log taking the chunk (trimming its oldest text
// when full) and the prompt taken off the last line. The log's line index
// must always agree with its text, and the newest text is never lost.
#include "link/prompt_removal.h"
#include "link/receive_filter.h"
#include "link/receive_globals.h"
#include "platform/files/files.h"
#include "platform/owl/module.h"
#include "settings/parmdata.h"
#include "support/fuzz_setup.h"
#include "terminal/tmyedit.h"

#include <algorithm>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

namespace {

// The log keeps 65,500 bytes in the program; a small one reaches its
// trimming with inputs of a few kilobytes.
constexpr std::size_t MinCapacity = 64;
constexpr std::size_t MaxCapacity = 3000;

TMyEdit& Log() {
    static const char block = 0;
    static TModule module("", &block, "");
    static TMyEdit log(nullptr, 4084, "", 0, 0, 0, 0, 1, TRUE, &module);
    return log;
}

// Where each line starts, by the rule of the edit control: a line ends after
// CR LF, a lone CR or a lone LF.
std::vector<int> LineStarts(const std::string& text) {
    std::vector<int> starts{0};
    for (std::size_t p = 0; p < text.size(); ++p) {
        const bool crlf = text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n';
        if ((text[p] == '\r' && !crlf) || text[p] == '\n')
            starts.push_back(static_cast<int>(p + 1));
    }
    return starts;
}

void CheckLines(TMyEdit& log, const std::string& text) {
    const std::vector<int> starts = LineStarts(text);
    FUZZ_CHECK(log.GetNumLines() == static_cast<int>(starts.size()));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int line = static_cast<int>(i);
        FUZZ_CHECK(log.GetLineIndex(line) == starts[i]);
        const int next = i + 1 < starts.size() ? starts[i + 1] : static_cast<int>(text.size());
        int length = next - starts[i];
        if (i + 1 < starts.size()) {
            const bool crlf = next - 2 >= starts[i] &&
                              text.compare(static_cast<std::size_t>(next) - 2, 2, "\r\n") == 0;
            length -= crlf ? 2 : 1;
        }
        FUZZ_CHECK(log.GetLineLength(line) == length);
    }
}

// The filter changes bells (always) and NULs (when asked) to blanks, and
// nothing else; every bell beeps.
void CheckFiltered(const std::string& received, bool filterNull) {
    FUZZ_CHECK(fuzz::Seen().beeps == std::count(received.begin(), received.end(), '\a'));
    for (std::size_t i = 0; i < received.size(); ++i) {
        const char c = received[i];
        const bool blanked = c == '\a' || (c == '\0' && filterNull);
        FUZZ_CHECK(Tnc_Line_Out[i] == (blanked ? ' ' : c));
    }
}

// The log ends with what it was given (up to a NUL, at most its capacity),
// and adds it without trimming while it fits.
void CheckInserted(const std::string& before, const std::string& after, std::size_t capacity) {
    const std::string given = std::string(Tnc_Line_Out).substr(0, capacity);
    FUZZ_CHECK(after.size() <= capacity);
    FUZZ_CHECK(after.ends_with(given));
    if (before.size() + given.size() <= capacity)
        FUZZ_CHECK(after == before + given);
}

// Only a last line that begins with the prompt changes: it loses the prompt.
void CheckPromptRemoved(const std::string& before, const std::string& after) {
    const std::size_t lineEnd = before.find_last_of("\r\n");
    const std::size_t last = lineEnd == std::string::npos ? 0 : lineEnd + 1;
    if (before.compare(last, 4, "cmd:") == 0)
        FUZZ_CHECK(after == before.substr(0, last) + before.substr(last + 4));
    else
        FUZZ_CHECK(after == before);
}

void ReceiveChunk(TMyEdit& log, const std::string& chunk, std::size_t capacity) {
    const bool filterNull = tncparms.corvelparms.FilterNull != 0;
    std::memcpy(Tnc_Line_Out, chunk.data(), chunk.size());
    Tnc_Line_Out[chunk.size()] = '\0';
    const int n = static_cast<int>(chunk.size());

    fuzz::Seen().Reset();
    if (tncparms.miscparms.FilterOn != 0) {
        FilterChunk(Tnc_Line_Out, n);
        CheckFiltered(chunk, filterNull);
    }
    const std::string before = log.GetTextBytes();
    log.Insert(Tnc_Line_Out);
    const std::string inserted = log.GetTextBytes();
    CheckInserted(before, inserted, capacity);
    if (tncparms.miscparms.FilterOn == 1) {
        RemovePrompt(log);
        CheckPromptRemoved(inserted, log.GetTextBytes());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUpOnce();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    tncparms.miscparms.FilterOn = input.ConsumeIntegralInRange<std::int16_t>(0, 2);
    tncparms.corvelparms.FilterNull = input.ConsumeBool() ? 1 : 0;
    // UserLevel 1 answers remote queries; the port is closed, so the answer
    // goes nowhere. The status answer tells any figure of free memory.
    tncparms.miscparms.UserLevel = input.ConsumeBool() ? 1 : 0;
    const std::uint64_t freeSpace = input.ConsumeIntegral<std::uint64_t>();
    SetFreeSpaceSource([freeSpace] { return freeSpace; });
    const std::size_t capacity = input.ConsumeIntegralInRange(MinCapacity, MaxCapacity);

    TMyEdit& log = Log();
    log.SetTextBytes("");
    log.SetCapacity(capacity);
    cbBytesRead = 0;
    while (input.remaining_bytes() > 0) {
        const int n = input.ConsumeIntegralInRange(1, MaxChunk);
        const std::string chunk = input.ConsumeBytesAsString(static_cast<std::size_t>(n));
        if (chunk.empty())
            break;
        ReceiveChunk(log, chunk, capacity);
    }
    CheckLines(log, log.GetTextBytes());
    return 0;
}
