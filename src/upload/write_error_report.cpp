/*
 * Shows one message box for each port error flag set after a failed write.
 */
#include "upload/write_error_report.h"

#include "platform/comm/comm.h"
#include "platform/msgbox/msgbox.h"

namespace {

// Pairs one error flag bit with the text its box shows.
struct ErrorBox {
    int bit;
    const char* text;
};

// In the order they are told: the receive path's order.
constexpr ErrorBox ErrorBoxes[] = {
    {CE_BREAK, "BREAK DETECTED"},
    {CE_CTSTO, "CTS TIME OUT"},
    {CE_DNS, "CE_DNS"},
    {CE_DSRTO, "DSR TIME OUT"},
    {CE_FRAME, "HARDWARE FRAME ERROR"},
    {CE_IOE, "CD_IOE"},
    {CE_MODE, "CD_MODE"},
    {CE_OOP, "CE_OOP"},
    {CE_OVERRUN, "HARDWARE OVERRUN"},
    {CE_PTO, "CE_PTO"},
    {CE_RLSDTO, "RLSD TIME OUT"},
    {CE_RXOVER, "RECEIVE QUEUE OVERFLOW"},
    {CE_RXPARITY, "PARITY ERROR"},
    {CE_TXFULL, "CE_TXFULL"},
};

} // namespace

void ReportWriteErrors(HWND owner, int flags) {
    // Flags are tested in table order. Flags of 0 show no box, and bits outside the table are
    // ignored.
    for (const ErrorBox& error : ErrorBoxes)
        if (flags & error.bit)
            MessageBox(owner, error.text, "WRITECOMM ERROR", MB_OK);
}
