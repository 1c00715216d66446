#include "support/direwolf_pair.h"

#include "support/process_wait.h"
#include "support/temp_config.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <random>
#include <stdexcept>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int ReadyMs = 20000;

// A TCP port nobody listens on now, for the station's AGW interface. direwolf
// takes none above 49151, which rules out most of the kernel's own picks.
int FreePort() {
    static std::minstd_rand random(static_cast<unsigned>(getpid()));
    for (int tries = 0; tries < 100; ++tries) {
        const int port = 20000 + static_cast<int>(random() % 29000);
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        const bool free = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        if (free)
            return port;
    }
    throw std::runtime_error("no free TCP port between 20000 and 49000");
}

std::string TxFifo(const DirewolfPair::Station& station) {
    return station.home + "/tx.fifo";
}

std::string N(int n) {
    return std::to_string(n);
}

std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A HOME for one station: its transmit FIFO, the ALSA device that writes
// into it, and direwolf.conf.
void MakeHome(DirewolfPair::Station& station) {
    using Air = DirewolfPair::Air;
    std::string folder = (std::filesystem::temp_directory_path() / "corvel-direwolf-XXXXXX");
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("cannot make a folder for direwolf: " +
                                 std::string(std::strerror(errno)));
    station.home = folder;
    station.agwPort = FreePort();
    if (mkfifo(TxFifo(station).c_str(), 0600) != 0)
        throw std::runtime_error("cannot make " + TxFifo(station) + ": " + std::strerror(errno));
    WriteWholeFile(folder + "/.asoundrc",
                   Lines({"pcm.corveltx {", "    type file", "    slave.pcm \"null\"",
                          "    file \"" + TxFifo(station) + "\"", "    format \"raw\"", "}"}));
    WriteWholeFile(
        folder + "/direwolf.conf",
        Lines({"ADEVICE stdin corveltx", "ACHANNELS 1", "CHANNEL 0", "MYCALL " + station.call,
               "MODEM " + N(Air::Baud), "TXDELAY " + N(Air::TxDelay), "TXTAIL " + N(Air::TxTail),
               "DWAIT 0", "SLOTTIME 10", "PERSIST 63", "PACLEN " + N(Air::Paclen),
               "MAXFRAME " + N(Air::MaxFrame), "EMAXFRAME " + N(Air::EMaxFrame),
               "AGWPORT " + N(station.agwPort), "KISSPORT 0"}));
}

void Pipe(int ends[2]) {
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
}

// Where the program is: a path as it stands, a name along PATH.
std::string ProgramPath(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return name;
    const char* path = getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (std::size_t at = 0, end = 0; end != std::string::npos; at = end + 1) {
        end = folders.find(':', at);
        const std::string candidate = folders.substr(at, end - at) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    throw std::runtime_error(name + " is not installed (scripts/install-deps.sh installs it)");
}

// Ours, with HOME set to the station's folder (for its .asoundrc) if any.
std::vector<std::string> EnvironmentFor(const DirewolfPair::Station* station) {
    std::vector<std::string> env;
    if (station)
        env.push_back("HOME=" + station->home);
    for (char** e = environ; *e; ++e)
        if (!station || std::strncmp(*e, "HOME=", 5) != 0)
            env.emplace_back(*e);
    return env;
}

} // namespace

DirewolfPair::DirewolfPair(const std::string& callA, const std::string& callB) {
    a.call = callA;
    b.call = callB;
    try {
        MakeHome(a);
        MakeHome(b);
        int audioA[2], audioB[2]; // each station's receive audio
        Pipe(audioA);
        Pipe(audioB);
        // The relays first: they hold the FIFOs open, which direwolf's
        // opening of its transmit device waits for.
        const std::string fifoA = TxFifo(a), fifoB = TxFifo(b);
        const char* relayAB[] = {AUDIO_RELAY_PATH, fifoA.c_str(), nullptr};
        const char* relayBA[] = {AUDIO_RELAY_PATH, fifoB.c_str(), nullptr};
        Spawn(relayAB, -1, audioB[1], nullptr);
        Spawn(relayBA, -1, audioA[1], nullptr);
        close(audioA[1]);
        close(audioB[1]);
        for (auto [station, audio] : {std::pair{&a, audioA[0]}, std::pair{&b, audioB[0]}}) {
            int output[2];
            Pipe(output);
            const std::string conf = station->home + "/direwolf.conf";
            const char* direwolf[] = {"direwolf", "-t", "0",          "-q",
                                      "hd",       "-c", conf.c_str(), nullptr};
            Spawn(direwolf, audio, output[1], station);
            close(audio);
            close(output[1]);
            station->output = std::make_unique<OutputWatch>(output[0]);
        }
        for (Station* station : {&a, &b})
            if (!station->output->WaitFor("Ready to accept AGW client application 0 on port " +
                                              std::to_string(station->agwPort),
                                          ReadyMs))
                throw std::runtime_error("direwolf " + station->call +
                                         " did not take AGW clients:\n" + Output());
    } catch (...) {
        Stop();
        throw;
    }
}

DirewolfPair::~DirewolfPair() {
    Stop();
}

void DirewolfPair::Spawn(const char* const* argv, int in, int out, const Station* station) {
    // Everything the child needs is made before the fork: between fork and
    // exec it may only make system calls.
    const std::string path = ProgramPath(argv[0]);
    std::vector<std::string> env = EnvironmentFor(station);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const char* folder = station ? station->home.c_str() : nullptr;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " +
                                 std::strerror(errno));
    if (pid == 0) {
        // They end with the test however it ends (a crash, a timeout's kill),
        // since their process group is not the terminal's.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        setpgid(0, group_); // 0: the first starts the group
        if (in >= 0)
            dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        if (folder && (dup2(out, STDERR_FILENO) < 0 || chdir(folder) != 0))
            _exit(127);
        // Nothing of the test's (a pty, another station's pipe) may leak into them.
        close_range(3, ~0U, 0);
        execve(path.c_str(), const_cast<char* const*>(argv), envp.data());
        _exit(127);
    }
    setpgid(pid, group_ == 0 ? pid : group_); // here too, so that a kill finds it at once
    if (group_ == 0)
        group_ = pid;
    children_[nChildren_++] = pid;
}

void DirewolfPair::Stop() {
    if (group_ != 0) {
        kill(-group_, SIGTERM);
        for (int i = 0; i < nChildren_; ++i)
            if (WaitForExit(children_[i], 5000) < 0) {
                kill(-group_, SIGKILL);
                WaitForExit(children_[i], 5000);
            }
    }
    group_ = 0;
    nChildren_ = 0;
    for (Station* station : {&a, &b}) {
        station->output.reset();
        std::error_code ignored;
        if (!station->home.empty())
            std::filesystem::remove_all(station->home, ignored);
    }
}

std::string DirewolfPair::Output() const {
    std::string text;
    for (const Station* station : {&a, &b})
        text += "--- direwolf " + station->call + " ---\n" +
                (station->output ? station->output->Text() : std::string()) + "\n";
    return text;
}
