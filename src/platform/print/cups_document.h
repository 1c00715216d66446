#pragma once
// One plain-text document sent to a CUPS destination as it is written: the
// print server's side of a spooled job. Every call but Interrupt runs on the
// job's own thread (CUPS keeps its last error per thread).
#include <cstddef>
#include <mutex>
#include <string>

struct _http_s;

class CupsDocument {
public:
    CupsDocument() = default;
    ~CupsDocument();
    CupsDocument(const CupsDocument&) = delete;
    CupsDocument& operator=(const CupsDocument&) = delete;

    // Connects to the print server, finds the default destination, creates a
    // job titled title there and starts its document. False, with Error()
    // saying why, when it cannot.
    bool Begin(const char* title);
    // Sends the next piece of the document; false once the server stops
    // taking it.
    bool Write(const char* data, std::size_t size);
    // Ends the document: the job is complete and prints.
    bool Finish();
    // From any thread: breaks the connection, so that a Write or Finish
    // waiting on a server that takes nothing returns (false) at once.
    void Interrupt();

    // The destination's name once Begin has found it.
    const std::string& Destination() const { return destination_; }
    const std::string& Error() const { return error_; }

private:
    bool Connect();
    bool FindDefaultDestination();
    bool CreateJob(const char* title);
    bool Fail(const std::string& what);
    void Disconnect();

    _http_s* http_ = nullptr;
    // The connection's socket for Interrupt, -1 when there is none; never
    // closed while Interrupt may still use it.
    std::mutex socketLock_;
    int socket_ = -1;
    std::string destination_;
    std::string error_;
};
