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
    // True when the last Write or Finish failed because the server closed
    // the connection (cupsd drops a request that has been quiet for its
    // Timeout, 15 minutes by default, and any it had at a restart).
    bool Dropped();
    // After a drop: the job starts again as a new one that is given sent,
    // the document so far; the old, unfinished job is cancelled.
    bool Resume(const std::string& sent);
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
    // closed while Interrupt may still use it. Once interrupted, the job is
    // never resumed.
    std::mutex socketLock_;
    int socket_ = -1;
    bool interrupted_ = false;
    std::string title_;
    int job_ = 0;
    std::string destination_;
    std::string error_;
};
