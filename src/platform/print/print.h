#pragma once
// The print spooler, called the way the program calls its spooler: a job is
// opened, the text is written into it in pieces as it comes, and closing the
// job ends it, whereupon it prints.
//
// Jobs go to the CUPS default destination (the one "lp" uses without -d) as
// one plain-text document (text/plain, which every CUPS printer driver
// takes). The conversation with the print server runs on a thread of the
// job's own: WriteSpool only queues the text, so a slow or stalled server
// never holds up the caller. A connection the server drops (cupsd ends a
// request that has been quiet for its Timeout) is made again and the job
// sent anew. What fails is said in words that name the destination (or the
// server) and the reason.
#include "platform/wintypes.h"

// A print job; > 0 while open.
using HPJOB = int;

constexpr int SP_ERROR = -1;       // the job failed; SpoolErrorText says why
constexpr int SP_OUTOFMEMORY = -5; // the print server fell too far behind the text

// Starts a job titled title on the default destination and waits until the
// print server has taken it and is ready for its text: a server that answers
// nothing is given up on after ten seconds (thirty to connect). Returns the
// job, or SP_ERROR (no print server, no default destination, the job refused).
HPJOB OpenJob(LPCSTR title);

// Queues count bytes of the document; never waits for the print server.
// Returns count, or SP_ERROR once the job has failed, or SP_OUTOFMEMORY when
// the server has fallen more than a megabyte behind (the job has then failed
// too). A failed job takes nothing more; CloseJob still releases it.
int WriteSpool(HPJOB job, LPCSTR data, int count);

// Sends what is still queued and ends the document, so that the job prints;
// waits for the server to confirm it (given up on after ten seconds of
// silence, thirty at most in all). A failed job is dropped at once. Returns
// 1, or SP_ERROR when the job did not end well. The job is released either
// way.
int CloseJob(HPJOB job);

// The name of the destination the job prints on ("" for no such job).
const char* JobDestination(HPJOB job);

// The last failure of OpenJob, WriteSpool or CloseJob in words, e.g.
// 'the CUPS destination "Office" refused the job: Destination "Office" is
// not accepting jobs.' Empty before any failure.
const char* SpoolErrorText();
