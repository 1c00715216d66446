/*
 * Turns comm error bits into receive-log lines and inserts the program's own messages as whole
 * lines. ReportLineErrors walks a fixed table, so several bits come out in table order.
 * InsertOwnLine looks at the log's last character to decide on a leading break, and ReportLineGone
 * builds its message on it.
 */
#include "link/line_error_report.h"

#include "app/capture.h"
#include "platform/comm/comm.h"
#include "terminal/tmyedit.h"

#include <cstring>

namespace {

struct ErrorLine {
    unsigned bit;
    const char* line;
};

// In the order they are told.
constexpr ErrorLine ErrorLines[] = {
    {CE_BREAK, "READCOMM ERROR; BREAK DETECTED\r\n"},
    {CE_CTSTO, "READCOMM ERROR; CTS TIME OUT\r\n"},
    {CE_DNS, "READCOMM ERROR; CE_DNS\r\n"},
    {CE_DSRTO, "READCOMM ERROR; DSR TIME OUT\r\n"},
    {CE_FRAME, "READCOMM ERROR; HARDWARE FRAME ERROR\r\n"},
    {CE_IOE, "READCOMM ERROR; CD_IOE\r\n"},
    {CE_MODE, "READCOMM ERROR; CD_MODE\r\n"},
    {CE_OOP, "READCOMM ERROR; CE_OOP\r\n"},
    {CE_OVERRUN, "READCOMM ERROR; UART HARDWARE OVERRUN\r\n"},
    {CE_PTO, "READCOMM ERROR; CE_PTO\r\n"},
    {CE_RLSDTO, "READCOMM ERROR; RLSD TIME OUT\r\n"},
    {CE_RXOVER, "READCOMM ERROR; RECEIVE QUEUE OVERFLOW\r\n"},
    {CE_RXPARITY, "READCOMM ERROR; PARITY ERROR\r\n"},
    {CE_TXFULL, "READCOMM ERROR; CE_TXFULL\r\n"},
};

// Characters lost in the hardware leave a gap in the capture file too: say so there.
void CaptureOverrun(const char* line) {
    WriteToCapture(line, static_cast<unsigned>(std::strlen(line)));
}

} // namespace

void ReportLineErrors(TMyEdit& log, unsigned ncomerr) {
    for (const ErrorLine& error : ErrorLines) {
        if (!(ncomerr & error.bit))
            continue;
        // CE_FRAME together with CE_BREAK gives the BREAK line first and then the FRAME line.
        log.Insert(error.line);
        // Of all the bits, only the overrun line is also copied to the capture file.
        if (error.bit == CE_OVERRUN)
            CaptureOverrun(error.line);
    }
}

void InsertOwnLine(TMyEdit& log, const std::string& text) {
    // The whole log text is fetched on every call just to test its last character.
    const std::string now = log.GetTextBytes();
    // A log ending in "abc" gets "\r\nmsg\r\n", while an empty log gets "msg\r\n".
    const bool atLineStart = now.empty() || now.back() == '\r' || now.back() == '\n';
    log.Insert(((atLineStart ? "" : "\r\n") + text + "\r\n").c_str());
}

void ReportLineGone(TMyEdit& log, const char* port, const char* why) {
    InsertOwnLine(log, std::string(port) + ": " + why +
                           ". Tnc, RESTART opens it again once the device is back.");
}
