#include "platform/print/cups_document.h"

#include <cerrno>
#include <cstring>
#include <cups/cups.h>
#include <sys/socket.h>

namespace {

constexpr int ConnectTimeoutMs = 30000;
constexpr double AnswerTimeoutSeconds = 10;

std::string LastCupsError() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : ippErrorString(cupsLastError());
}

} // namespace

CupsDocument::~CupsDocument() {
    Disconnect();
}

// Everything goes through the one connection to the server that lp uses
// (CUPS_SERVER, client.conf, or the local socket), which passes the job on
// to the destination.
bool CupsDocument::Begin(const char* title) {
    title_ = title;
    return Connect() && FindDefaultDestination() && CreateJob(title);
}

bool CupsDocument::Connect() {
    // Made first and connected after: a server name that cannot be looked up
    // and a server that cannot be reached are told apart.
    http_ =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
    if (!http_)
        return Fail(std::string("cannot find the print server (CUPS) at ") + cupsServer());
    // CUPS tells no more than "Host is down" when every address failed.
    if (httpReconnect2(http_, ConnectTimeoutMs, nullptr) != 0)
        return Fail(std::string("cannot reach the print server (CUPS) at ") + cupsServer() +
                    "; is cupsd running?");
    // A server that answers nothing for this long is given up on, rather
    // than leaving Print waiting for ever.
    httpSetTimeout(
        http_, AnswerTimeoutSeconds, [](http_t*, void*) { return 0; }, nullptr);
    std::lock_guard lock(socketLock_);
    if (interrupted_)
        return Fail("the job was broken off");
    socket_ = httpGetFd(http_);
    return true;
}

// The default destination as lp finds it: $LPDEST or $PRINTER, the user's
// lpoptions, then the server's default.
bool CupsDocument::FindDefaultDestination() {
    cups_dest_t* dest = cupsGetNamedDest(http_, nullptr, nullptr);
    // CUPS reports a server that never answered as "no default destination".
    if (!dest && httpError(http_) != 0)
        return Fail(std::string("the print server (CUPS) at ") + cupsServer() +
                    " does not answer (" + std::strerror(httpError(http_)) + ")");
    if (!dest)
        return Fail("the print server (CUPS) has no default destination (" + LastCupsError() +
                    "); choose one with \"lpoptions -d NAME\" or in the system's printer settings");
    destination_ = dest->name;
    cupsFreeDests(1, dest);
    return true;
}

bool CupsDocument::CreateJob(const char* title) {
    job_ = cupsCreateJob(http_, destination_.c_str(), title, 0, nullptr);
    if (job_ <= 0)
        return Fail("the CUPS destination \"" + destination_ +
                    "\" refused the job: " + LastCupsError());
    if (cupsStartDocument(http_, destination_.c_str(), job_, title, CUPS_FORMAT_TEXT, 1) !=
        HTTP_STATUS_CONTINUE)
        return Fail("the CUPS destination \"" + destination_ +
                    "\" refused the document: " + LastCupsError());
    return true;
}

bool CupsDocument::Write(const char* data, std::size_t size) {
    const http_status_t status = cupsWriteRequestData(http_, data, size);
    if (status == HTTP_STATUS_CONTINUE)
        return true;
    // The server's last answer is stale here: the reason is the connection's.
    const std::string why = status == HTTP_STATUS_ERROR
                                ? "the connection to the print server broke (" +
                                      std::string(std::strerror(httpError(http_))) + ")"
                                : httpStatus(status);
    return Fail("the CUPS destination \"" + destination_ + "\" stopped taking the job: " + why);
}

bool CupsDocument::Finish() {
    const ipp_status_t status = cupsFinishDocument(http_, destination_.c_str());
    // An answer that never came leaves the last status as it was: OK.
    if (httpError(http_) != 0)
        return Fail("the CUPS destination \"" + destination_ +
                    "\" did not confirm the end of the job (" + std::strerror(httpError(http_)) +
                    ")");
    if (status == IPP_STATUS_OK)
        return true;
    return Fail("the CUPS destination \"" + destination_ +
                "\" did not complete the job: " + LastCupsError());
}

bool CupsDocument::Dropped() {
    const int error = httpError(http_);
    std::lock_guard lock(socketLock_);
    return !interrupted_ && (error == EPIPE || error == ECONNRESET);
}

bool CupsDocument::Resume(const std::string& sent) {
    const std::string oldDestination = destination_;
    const int oldJob = job_;
    Disconnect();
    if (!Connect())
        return false;
    // The old job waits for a document that never comes: it goes.
    cupsCancelJob2(http_, oldDestination.c_str(), oldJob, 0);
    return FindDefaultDestination() && CreateJob(title_.c_str()) &&
           (sent.empty() || Write(sent.data(), sent.size()));
}

void CupsDocument::Interrupt() {
    std::lock_guard lock(socketLock_);
    interrupted_ = true;
    if (socket_ >= 0)
        ::shutdown(socket_, SHUT_RDWR);
}

bool CupsDocument::Fail(const std::string& what) {
    error_ = what;
    return false;
}

void CupsDocument::Disconnect() {
    {
        std::lock_guard lock(socketLock_);
        socket_ = -1;
    }
    httpClose(http_);
    http_ = nullptr;
}
