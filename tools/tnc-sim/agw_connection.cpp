/*
 * A non-blocking TCP client to an AGW engine, driven by the event loop. start resolves the host in
 * attempt. tryNextAddress then tries each address in turn, and an in-progress connect is watched
 * for POLLOUT until onEvents reads SO_ERROR. Once up, bytes read go through AgwFrameReader to
 * events_.frame. send queues encoded frames in out_, which writeSome drains, with POLLOUT watched
 * only while bytes remain. Each failure goes through fail, which closes the socket, keeps a single
 * retry timer pending and reports lost once until a connection succeeds again.
 */
#include "agw_connection.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <unistd.h>

namespace {

// More than this waiting to go out means the engine has stopped reading.
constexpr std::size_t kMaxUnsent = 1024 * 1024;
constexpr std::size_t kReadChunk = 4096;

std::string errnoText(int err) {
    return std::strerror(err);
}

} // namespace

std::string AgwEndpoint::text() const {
    // An IPv6 literal gets brackets so that its colons stay apart from the port: "::1" and "8000"
    // give "[::1]:8000".
    return (host.find(':') != std::string::npos ? "[" + host + "]" : host) + ":" + port;
}

bool ParseAgwEndpoint(std::string_view text, AgwEndpoint& out, std::string& error) {
    // rfind keeps the colons of an IPv6 host in the host: "[::1]:8000" gives host "::1" after the
    // brackets go, and port "8000". Text with no colon gives empty parts and is refused.
    std::size_t colon = text.rfind(':');
    std::string_view host = colon == std::string_view::npos ? "" : text.substr(0, colon);
    std::string_view port = colon == std::string_view::npos ? "" : text.substr(colon + 1);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    // At most five digits keeps stoi in range; the range check then refuses 0 and anything above
    // 65535.
    bool digits = !port.empty() && port.size() <= 5 &&
                  port.find_first_not_of("0123456789") == std::string_view::npos;
    if (host.empty() || !digits || std::stoi(std::string(port)) < 1 ||
        std::stoi(std::string(port)) > 65535) {
        error = "--agw needs HOST:PORT (e.g. localhost:8000), not \"" + std::string(text) + "\"";
        return false;
    }
    out.host = host;
    out.port = port;
    return true;
}

AgwConnection::AgwConnection(EventLoop& loop, AgwEndpoint endpoint, Events events,
                             std::chrono::milliseconds retryInterval)
    : loop_(loop), endpoint_(std::move(endpoint)), events_(std::move(events)),
      retryInterval_(retryInterval) {}

AgwConnection::~AgwConnection() {
    // Cancels a pending retry so its callback, which holds this, never runs after destruction.
    if (retryTimer_)
        loop_.cancel(retryTimer_);
    closeSocket();
}

void AgwConnection::start() {
    attempt();
}

// Looks the name up afresh each time: the engine may have moved. The
// system's resolver is the one call here that can wait (on DNS); an engine
// is on this machine or the local network, named in /etc/hosts or by address.
void AgwConnection::attempt() {
    // This runs from the retry timer, which has fired. Clearing the id lets fail schedule the next
    // one.
    retryTimer_ = 0;
    addresses_.clear();
    nextAddress_ = 0;
    firstError_.clear();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The port is digits already, so getaddrinfo does no service lookup.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    int rc = ::getaddrinfo(endpoint_.host.c_str(), endpoint_.port.c_str(), &hints, &found);
    if (rc != 0) {
        fail(rc == EAI_SYSTEM ? errnoText(errno) : ::gai_strerror(rc));
        return;
    }
    for (addrinfo* a = found; a; a = a->ai_next) {
        Address address{};
        // sockaddr_storage is large enough for any address family getaddrinfo returns.
        std::memcpy(&address.addr, a->ai_addr, a->ai_addrlen);
        address.len = a->ai_addrlen;
        addresses_.push_back(address);
    }
    ::freeaddrinfo(found);
    tryNextAddress();
}

// "localhost" is both ::1 and 127.0.0.1, and an engine may listen on only one.
void AgwConnection::tryNextAddress() {
    // Closes the socket of the previous address before opening the next.
    closeSocket();
    if (nextAddress_ >= addresses_.size()) {
        // When every address has failed, the first address's error is reported, not the last.
        fail(firstError_.empty() ? "no address" : firstError_);
        return;
    }
    const Address& a = addresses_[nextAddress_++];
    fd_ = ::socket(a.addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        fail(errnoText(errno));
        return;
    }
    // A connect can finish at once on a non-blocking socket, with no event to wait for.
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&a.addr), a.len) == 0) {
        connectDone();
        return;
    }
    if (errno != EINPROGRESS) {
        if (firstError_.empty())
            firstError_ = errnoText(errno);
        tryNextAddress();
        return;
    }
    connecting_ = true;
    // While connecting, POLLOUT fires when the connect ends, whether it succeeded or not.
    loop_.watch(fd_, POLLOUT, [this](short revents) { onEvents(revents); });
}

void AgwConnection::onEvents(short revents) {
    if (connecting_) {
        int err = 0;
        socklen_t len = sizeof err;
        ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len);
        if (err != 0) {
            if (firstError_.empty())
                firstError_ = errnoText(err);
            tryNextAddress();
            return;
        }
        connectDone();
        return;
    }
    // Hang-up and error also go to readSome, where recv returns end or an error and fail reports
    // it.
    if (revents & (POLLIN | POLLHUP | POLLERR))
        readSome();
    // readSome may have failed and closed the socket, leaving fd_ at -1.
    if (fd_ >= 0 && (revents & POLLOUT))
        writeSome();
}

void AgwConnection::connectDone() {
    connecting_ = false;
    up_ = true;
    lostReported_ = false;
    // Drops a partial frame and the failed state left by an earlier connection.
    reader_.reset();
    out_.clear();
    loop_.watch(fd_, POLLIN, [this](short revents) { onEvents(revents); });
    events_.up();
}

void AgwConnection::readSome() {
    char buf[kReadChunk];
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n <= 0) {
        fail(n == 0 ? "closed by the engine" : errnoText(errno));
        return;
    }
    std::vector<AgwFrame> frames;
    if (!reader_.feed(std::string_view(buf, static_cast<std::size_t>(n)), frames)) {
        fail("the engine sent a frame of " + std::to_string(reader_.badLength()) +
             " bytes, more than " + std::to_string(kAgwMaxDataLen));
        return;
    }
    for (const auto& frame : frames) {
        // A frame handler may have called fail, for example through send. The frames after it are
        // then dropped.
        if (!up_)
            return; // a handler gave up on the connection
        events_.frame(frame);
    }
}

void AgwConnection::send(const AgwFrame& frame) {
    if (!up_)
        return;
    out_ += EncodeAgwFrame(frame);
    // A queue above 1 MiB means the engine stopped reading. The connection is failed rather than
    // left to grow.
    if (out_.size() > kMaxUnsent) {
        fail("the engine takes nothing more");
        return;
    }
    writeSome();
}

void AgwConnection::writeSome() {
    while (!out_.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE.
        ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
        if (n > 0) {
            out_.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            fail(errnoText(errno));
            return;
        }
        // On EAGAIN or a zero-byte send, the rest stays in out_, and updateWatch adds POLLOUT to
        // finish it later.
        break;
    }
    updateWatch();
}

void AgwConnection::updateWatch() {
    if (fd_ >= 0 && up_)
        loop_.setEvents(fd_, static_cast<short>(POLLIN | (out_.empty() ? 0 : POLLOUT)));
}

void AgwConnection::fail(const std::string& reason) {
    closeSocket();
    // Only the first failure of an outage is reported. lostReported_ is cleared only when
    // connectDone succeeds.
    bool report = !lostReported_;
    up_ = false;
    connecting_ = false;
    lostReported_ = true;
    out_.clear();
    // retryTimer_ is nonzero while a retry is pending, so a second failure schedules no second
    // timer.
    if (!retryTimer_)
        retryTimer_ = loop_.after(retryInterval_, [this] { attempt(); });
    if (report)
        events_.lost(reason);
}

void AgwConnection::closeSocket() {
    if (fd_ < 0)
        return;
    loop_.unwatch(fd_);
    ::close(fd_);
    fd_ = -1;
}
