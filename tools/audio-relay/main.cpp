// audio-relay: joins two soundcard TNCs (direwolf) without sound hardware.
//
//   audio-relay FIFO [RATE]      (RATE samples a second, default 44100)
//
// The transmitting direwolf writes its audio, raw 16-bit mono samples, into
// FIFO (an ALSA "file" PCM over "null"); the receiving one reads its audio
// from standard input ("ADEVICE stdin ..."), which is our standard output.
// direwolf writes samples only while it transmits, and faster than a sound
// card would take them, so the relay plays them at RATE and fills the gaps
// with silence: the receiver hears the carrier end, and its clock runs.
#include "paced_clock.h"
#include "sample_queue.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

constexpr auto Tick = std::chrono::milliseconds(10);

// Queues whatever the transmitter has written; false on a read error.
bool Drain(int fifo, SampleQueue& queue) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fifo, buffer, sizeof buffer);
        if (n > 0)
            queue.Append(buffer, static_cast<std::size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else
            return n == 0 || errno == EAGAIN;
    }
}

// False once the receiver has gone (or on any other write error).
bool WriteAll(int fd, const std::string& bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += static_cast<std::size_t>(n);
    }
    return true;
}

// The samples due in tick number n: whole samples, and exactly rate a second
// over any whole second, whatever the rate.
std::size_t SamplesInTick(long rate, long long n) {
    const long long perSecond = 1000 / Tick.count();
    return static_cast<std::size_t>(((n + 1) * rate) / perSecond - (n * rate) / perSecond);
}

int Relay(int fifo, long rate) {
    SampleQueue queue;
    PacedClock clock(Tick);
    std::string chunk;
    long long tick = 0;
    for (;;) {
        pollfd p{fifo, POLLIN, 0};
        if (poll(&p, 1, clock.MsUntilDue()) > 0 && !Drain(fifo, queue)) {
            std::fprintf(stderr, "audio-relay: cannot read the transmit audio: %s\n",
                         std::strerror(errno));
            return 1;
        }
        if (clock.MsUntilDue() > 0)
            continue;
        queue.Take(SamplesInTick(rate, tick++) * 2, chunk);
        if (!WriteAll(STDOUT_FILENO, chunk))
            return 0; // the receiving TNC has ended
        clock.Advance();
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: audio-relay FIFO [RATE]\n");
        return 2;
    }
    const long rate = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 44100;
    if (rate < 100 || rate > 192000) {
        std::fprintf(stderr, "audio-relay: the sample rate %s is not one a sound card has\n",
                     argv[2]);
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    // Opened for writing too, so that the FIFO never reads as ended while the
    // transmitter has it closed (before it starts, or between its openings).
    const int fifo = open(argv[1], O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fifo < 0) {
        std::fprintf(stderr, "audio-relay: cannot open %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    return Relay(fifo, rate);
}
