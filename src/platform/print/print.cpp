/*
 * Maps integer job handles onto SpoolJob objects: OpenJob starts a job and files it under the next
 * number, WriteSpool and CloseJob look it up, and CloseJob removes it. Each failure's text goes
 * into lastError for SpoolErrorText.
 */
#include "platform/print/print.h"
#include "platform/print/spool_job.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace {

// How long CloseJob waits at most; the connection gives up sooner on a
// server that answers nothing (cups_document.cpp).
constexpr std::chrono::milliseconds ClosePatience(30000);

std::map<HPJOB, std::unique_ptr<SpoolJob>> jobs;
// Raised only after Start succeeds, so the first job is 1, handles stay positive and a failed
// OpenJob uses no number.
HPJOB lastJob = 0;
std::string lastError;
std::string destination;

SpoolJob* Find(HPJOB job) {
    const auto found = jobs.find(job);
    return found == jobs.end() ? nullptr : found->second.get();
}

} // namespace

HPJOB OpenJob(LPCSTR title) {
    auto job = std::make_unique<SpoolJob>();
    if (!job->Start(title ? title : "")) {
        lastError = job->Error();
        return SP_ERROR;
    }
    jobs.emplace(++lastJob, std::move(job));
    return lastJob;
}

int WriteSpool(HPJOB job, LPCSTR data, int count) {
    SpoolJob* spool = Find(job);
    // A negative count is refused before the cast to size_t would make it huge.
    if (!spool || count < 0) {
        lastError = "no such print job";
        return SP_ERROR;
    }
    switch (spool->Queue(data, static_cast<std::size_t>(count))) {
    case SpoolJob::Queued::Yes:
        return count;
    case SpoolJob::Queued::Full:
        lastError = spool->Error();
        return SP_OUTOFMEMORY;
    case SpoolJob::Queued::Failed:
        break;
    }
    lastError = spool->Error();
    return SP_ERROR;
}

int CloseJob(HPJOB job) {
    const auto found = jobs.find(job);
    if (found == jobs.end()) {
        lastError = "no such print job";
        return SP_ERROR;
    }
    // Out of the map before Finish, so the handle is released whatever Finish returns.
    const std::unique_ptr<SpoolJob> spool = std::move(found->second);
    jobs.erase(found);
    if (spool->Finish(ClosePatience))
        return 1;
    lastError = spool->Error();
    return SP_ERROR;
}

const char* JobDestination(HPJOB job) {
    const SpoolJob* spool = Find(job);
    // Copied into the one shared buffer, so the pointer holds only until the next call.
    destination = spool ? spool->Destination() : std::string();
    return destination.c_str();
}

const char* SpoolErrorText() {
    return lastError.c_str();
}
