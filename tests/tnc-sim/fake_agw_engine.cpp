/*
 * Plays the engine side of an AGW connection over loopback TCP so that a test can script both
 * directions. The constructor binds a listener, and accept takes one client and clears any old
 * read state. The private readFor does one poll and one recv at a time, feeding the bytes to
 * reader_ and queueing the finished frames in frames_. expect and collect both take frames out of
 * that shared queue: expect in arrival order, collect by kind. send and sendRaw write straight to
 * the client socket, so accept must succeed before any of them is useful.
 */
#include "fake_agw_engine.h"

#include <arpa/inet.h>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Binds only on the loopback address. A port of 0 lets the system choose one, and getsockname
// reads back the port actually bound, which is how FreePort and the default constructor learn it.
int listenOn(int port, int* boundPort) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *boundPort = ntohs(addr.sin_port);
    return fd;
}

// Gives the time left to the deadline in whole milliseconds, clamped at zero: a deadline 30 ms in
// the past gives 0, which poll takes as no wait.
int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return std::max<int>(0, static_cast<int>(left.count()));
}

} // namespace

FakeAgwEngine::FakeAgwEngine(int port) {
    listen_ = listenOn(port, &port_);
}

FakeAgwEngine::~FakeAgwEngine() {
    dropClient();
    ::close(listen_);
}

int FakeAgwEngine::FreePort() {
    int port = 0;
    ::close(listenOn(0, &port));
    return port;
}

// Closes any earlier client first and clears the reader and the queue, so nothing half read from
// an old connection gets mixed into the new one.
bool FakeAgwEngine::accept(int timeoutMs) {
    dropClient();
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) != 1) {
        ADD_FAILURE() << "the front end did not connect to the engine";
        return false;
    }
    client_ = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    reader_.reset();
    frames_.clear();
    return client_ >= 0;
}

bool FakeAgwEngine::readFor(int timeoutMs) {
    if (client_ < 0)
        return false;
    pollfd p{client_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) != 1)
        return false;
    char buf[4096];
    ssize_t n = ::recv(client_, buf, sizeof buf, 0);
    if (n <= 0)
        return false;
    std::vector<AgwFrame> frames;
    // A feed failure is marked on the test, but whatever frames came out of these bytes are still
    // queued.
    EXPECT_TRUE(reader_.feed(std::string_view(buf, static_cast<size_t>(n)), frames));
    frames_.insert(frames_.end(), frames.begin(), frames.end());
    return true;
}

AgwFrame FakeAgwEngine::expect(char kind, int timeoutMs) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        while (!frames_.empty()) {
            AgwFrame f = std::move(frames_.front());
            frames_.pop_front();
            if (f.kind == kind)
                return f;
        }
        // Frames of other kinds are thrown away as they are passed over. The loop ends only with a
        // match or once the deadline is spent.
        if (!readFor(msLeft(deadline)) && msLeft(deadline) == 0) {
            ADD_FAILURE() << "no '" << kind << "' frame from the front end";
            return {};
        }
    }
}

std::vector<AgwFrame> FakeAgwEngine::collect(char kind, int ms) {
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    // Always waits out the full ms. Then it pulls the frames of this kind out of the queue and
    // leaves the others there for a later expect.
    while (msLeft(deadline) > 0)
        readFor(msLeft(deadline));
    std::vector<AgwFrame> out;
    for (auto& f : frames_)
        if (f.kind == kind)
            out.push_back(f);
    std::erase_if(frames_, [kind](const AgwFrame& f) { return f.kind == kind; });
    return out;
}

void FakeAgwEngine::answerOutstanding(unsigned count) {
    AgwFrame question = expect('Y');
    std::string data(4, '\0');
    // Writes count as four bytes, lowest byte first: 0x01020304 goes out as 04 03 02 01. The reply
    // reuses the question's callFrom and callTo unchanged.
    for (int i = 0; i < 4; ++i)
        data[static_cast<size_t>(i)] = static_cast<char>((count >> (8 * i)) & 0xff);
    send('Y', question.callFrom, question.callTo, data);
}

void FakeAgwEngine::send(char kind, const std::string& from, const std::string& to,
                         const std::string& data) {
    AgwFrame f;
    f.kind = kind;
    // Only 'D' frames carry pid 0xf0; every other kind is sent with 0.
    f.pid = kind == 'D' ? 0xf0 : 0;
    f.callFrom = from;
    f.callTo = to;
    f.data = data;
    sendRaw(EncodeAgwFrame(f));
}

void FakeAgwEngine::sendRaw(const std::string& bytes) {
    ASSERT_GE(client_, 0) << "no front end connected";
    // With MSG_NOSIGNAL, writing to a closed peer fails this assertion instead of raising SIGPIPE
    // and ending the whole test run.
    ASSERT_EQ(::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(bytes.size()));
}

void FakeAgwEngine::dropClient() {
    if (client_ >= 0)
        ::close(client_);
    client_ = -1;
}
