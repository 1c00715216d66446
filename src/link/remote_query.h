#pragma once
// Remote status queries: a station that sends a tilde and a letter gets a
// one-line answer at once.

// Writes the answer to the query letter that followed a tilde to the TNC:
// '?' the status (last restart and free memory), 'D' the GPS line, anything
// else "Unknown command.".
void AnswerRemoteQuery(char query);
