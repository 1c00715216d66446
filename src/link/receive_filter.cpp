/*
 * Scans a received chunk once, in place, applying the bell, NUL and tilde rules to each character
 * in that order.
 */
#include "link/receive_filter.h"

#include "link/remote_query.h"
#include "platform/msgbox/msgbox.h"
#include "settings/parmdata.h"

void FilterChunk(char* chunk, int n) {
    const bool filterNull = tncparms.corvelparms.FilterNull != 0;
    // Both settings are read once per chunk, not once per character.
    const bool answerQueries = tncparms.miscparms.UserLevel == 1;
    for (int i = 0; i < n; ++i) {
        if (chunk[i] == '\a') {
            MessageBeep(0);
            chunk[i] = ' ';
        }
        if (chunk[i] == '\0' && filterNull)
            chunk[i] = ' ';
        if (chunk[i] == '~' && answerQueries)
            AnswerRemoteQuery(chunk[i + 1]);
    }
}
