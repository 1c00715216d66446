/*
 * Strips a "cmd:" prompt from the start of the receive log's last line, keeps the
 * received-character count in step, and focuses the command line dialog when it is open.
 */
#include "link/prompt_removal.h"

#include "link/receive_globals.h"
#include "platform/owl/win_api.h"
#include "terminal/command_globals.h"
#include "terminal/log_globals.h"
#include "terminal/tmyedit.h"

#include <cstring>

namespace {
constexpr char lpszCmd[] = "cmd:";
} // namespace

void RemovePrompt(TMyEdit& log) {
    char lpcmdTest[10] = {};
    const int numlines = log.GetNumLines();
    log.GetLine(lpcmdTest, sizeof lpszCmd, numlines - 1);
    if (std::strcmp(lpcmdTest, lpszCmd) != 0)
        return;
    const int ntextstart = log.GetLineIndex(numlines - 1);
    // LogWriteOK is raised only for the two deletions and lowered right after them.
    LogWriteOK = 1;
    log.DeleteSubText(ntextstart, ntextstart + 4);
    log.DeleteSubText(-2, -2);
    LogWriteOK = 0;
    // The four removed prompt characters are taken off the count that decides when Save As is
    // greyed.
    cbBytesRead -= 4;
    if (hwndCommandEdit)
        SetFocus(hwndCommandEdit);
}
