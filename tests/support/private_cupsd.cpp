/*
 * Sets up a private cupsd. The constructor saves and overrides CUPS_SERVER, HOME, LPDEST and
 * PRINTER, writes cupsd.conf, cups-files.conf and the PPD into a fresh temporary folder, starts
 * cupsd in the foreground and waits until its Unix socket accepts a connection, then adds the
 * default queue unless told not to. Tools run through posix_spawn with their output appended to
 * logs in the folder, and jobs() asks the server over the socket through libcups. Stop, Pause and
 * Resume signal the server process; the destructor stops it, restores the saved variables and
 * deletes the folder.
 */
#include "support/private_cupsd.h"

#include "support/event_wait.h"
#include "support/process_wait.h"
#include "support/temp_config.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cups/cups.h>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// An absolute path, since Spawn uses posix_spawn, which does not search PATH.
constexpr char Cupsd[] = "/usr/sbin/cupsd";

// No authentication for anyone on the socket: it lives in a folder of the
// test's own, and lpadmin must work for an ordinary user too.
constexpr char OpenPolicy[] = "Browsing No\n"
                              "WebInterface No\n"
                              "DefaultAuthType None\n"
                              "LogLevel info\n"
                              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                              "<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                              "    Allow all\n  </Limit>\n</Policy>\n";

// A driver that takes text/plain and hands it on as it is (gziptoany copies
// what is not compressed): the printed file is the document itself.
constexpr char TextDriver[] = "*PPD-Adobe: \"4.3\"\n"
                              "*FormatVersion: \"4.3\"\n"
                              "*FileVersion: \"1.0\"\n"
                              "*LanguageVersion: English\n"
                              "*LanguageEncoding: ISOLatin1\n"
                              "*PCFileName: \"CORVTEXT.PPD\"\n"
                              "*Manufacturer: \"Corvel\"\n"
                              "*Product: \"(Plain text)\"\n"
                              "*ModelName: \"Plain text file\"\n"
                              "*NickName: \"Plain text file\"\n"
                              "*ShortNickName: \"Plain text file\"\n"
                              "*PSVersion: \"(3010.000) 0\"\n"
                              "*OpenUI *PageSize: PickOne\n"
                              "*DefaultPageSize: A4\n"
                              "*PageSize A4/A4: \"\"\n"
                              "*CloseUI: *PageSize\n"
                              "*DefaultImageableArea: A4\n"
                              "*ImageableArea A4/A4: \"0 0 595 842\"\n"
                              "*DefaultPaperDimension: A4\n"
                              "*PaperDimension A4/A4: \"595 842\"\n"
                              "*cupsFilter: \"text/plain 0 gziptoany\"\n";

// mkdtemp makes the folder 0700; it is widened to 0755 below so that another user can reach the
// spool.
std::string NewFolder() {
    // mkdtemp replaces the XXXXXX in place, which is why the string's own buffer is passed.
    std::string tmpl = (fs::temp_directory_path() / "corvel-cups-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    // Run as root, cupsd hands its filters to the user lp, who must reach the spool.
    fs::permissions(tmpl, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    return tmpl;
}

// Run as root, cupsd refuses to run as root and picks its own user; run as
// anyone else it can only be that user.
std::string RunAs() {
    // Empty for root, so cups-files.conf names no user and cupsd picks its own.
    if (geteuid() == 0)
        return {};
    // Names for the effective user and group, written as User, Group and SystemGroup into
    // cups-files.conf.
    const passwd* user = getpwuid(geteuid());
    const group* grp = getgrgid(getegid());
    if (!user || !grp)
        throw std::runtime_error("the test's user or group has no name");
    return std::string("User ") + user->pw_name + "\nGroup " + grp->gr_name + "\nSystemGroup " +
           grp->gr_name + "\n";
}

// Standard output is opened on the log file in append mode and standard error is made a copy of
// it, so cupsd and every tool run add to their log without truncating it. The child gets environ,
// so it sees the CUPS_SERVER and HOME the constructor set.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    // args[0] is taken as a path; a nonzero result throws with the program's name.
    const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + argv[0]);
    return pid;
}

} // namespace

// folder_ is made in the member initializer, before anything below refers to it.
PrivateCupsd::PrivateCupsd(Queue queue, int quietSeconds) : folder_(NewFolder()) {
    // Saved before any change, with had telling an unset variable from an empty one, so the
    // destructor can put each back exactly.
    for (const char* name : {"CUPS_SERVER", "HOME", "LPDEST", "PRINTER"}) {
        const char* value = getenv(name);
        saved_.push_back({name, value != nullptr, value ? value : ""});
    }
    // Child processes inherit this through environ, so libcups here and the tools spawned later
    // all reach this server's socket.
    setenv("CUPS_SERVER", socketPath().c_str(), 1);
    setenv("HOME", folder_.c_str(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    // The configuration must be on disk before cupsd is started with it.
    WriteConfiguration(quietSeconds);
    StartServer();
    if (queue == Queue::Default)
        AddQueue();
}

PrivateCupsd::~PrivateCupsd() {
    Stop();
    for (const SavedVariable& v : saved_)
        v.had ? setenv(v.name, v.value.c_str(), 1) : unsetenv(v.name);
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void PrivateCupsd::WriteConfiguration(int quietSeconds) const {
    // The subfolders that cups-files.conf below names as roots, spool and log locations.
    for (const char* sub : {"etc", "spool", "cache", "state", "log"})
        fs::create_directory(folder_ + "/" + sub);
    // The Timeout line appears only for a nonzero quietSeconds: 30 gives "Timeout 30", 0 leaves
    // cupsd's default.
    WriteWholeFile(folder_ + "/etc/cupsd.conf",
                   "Listen " + socketPath() + "\n" +
                       (quietSeconds ? "Timeout " + std::to_string(quietSeconds) + "\n" : "") +
                       std::string(OpenPolicy));
    const std::string f = folder_;
    WriteWholeFile(f + "/etc/cups-files.conf",
                   "FileDevice Yes\nServerRoot " + f + "/etc\nRequestRoot " + f +
                       "/spool\nTempDir " + f + "/spool\nCacheDir " + f + "/cache\nStateDir " + f +
                       "/state\nServerKeychain " + f + "/state\nPrintcap " + f +
                       "/state/printcap\nErrorLog " + f + "/log/error_log\nAccessLog " + f +
                       "/log/access_log\nPageLog " + f + "/log/page_log\n" + RunAs());
    WriteWholeFile(f + "/text.ppd", TextDriver);
}

void PrivateCupsd::StartServer() {
    // -f keeps cupsd in the foreground, so the pid is cupsd itself and Stop's signals reach it; -c
    // and -s name the two configuration files.
    server_ = Spawn(
        {Cupsd, "-f", "-c", folder_ + "/etc/cupsd.conf", "-s", folder_ + "/etc/cups-files.conf"},
        folder_ + "/log/cupsd.out");
    // Retries Answers with RunEventsUntil's default timeout of 10000 ms.
    if (!RunEventsUntil([this] { return Answers(); }))
        throw std::runtime_error("cupsd did not start: see " + folder_ + "/log");
}

// The socket takes connections: cupsd has read its configuration and listens.
bool PrivateCupsd::Answers() const {
    // A fresh connection on each look; connect fails until cupsd has bound and listens on the
    // socket.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most sun_path's size minus one bytes are copied, so the zeroed last byte stays as the
    // terminator.
    socketPath().copy(address.sun_path, sizeof address.sun_path - 1);
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

void PrivateCupsd::AddQueue() const {
    // -E enables the queue and lets it accept jobs, -v sends output to printed.txt, -P gives the
    // text driver; the second call makes it the default. Either nonzero exit throws.
    if (Tool({"lpadmin", "-p", QueueName, "-E", "-v", "file://" + folder_ + "/printed.txt", "-P",
              folder_ + "/text.ppd"}) != 0 ||
        Tool({"lpadmin", "-d", QueueName}) != 0)
        throw std::runtime_error("lpadmin failed: see " + folder_ + "/log");
}

// The administration tools live in /usr/sbin, which an ordinary user's PATH may lack.
int PrivateCupsd::Tool(std::vector<std::string> argv) const {
    // argv is taken by value, so turning "lpadmin" into "/usr/sbin/lpadmin" leaves the caller's
    // vector alone.
    argv[0] = "/usr/sbin/" + argv[0];
    // Waits at most 10 seconds; the result is WaitForExit's, which Stop reads as negative while
    // the process still runs.
    return WaitForExit(Spawn(argv, folder_ + "/log/tools.out"), 10000);
}

// printed.txt exists only once the queue has printed something.
std::string PrivateCupsd::printed() const {
    return fs::exists(folder_ + "/printed.txt") ? ReadWholeFile(folder_ + "/printed.txt")
                                                : std::string();
}

std::vector<PrivateCupsd::Job> PrivateCupsd::jobs() const {
    std::vector<Job> list;
    // The socket path serves as the host; the connection is blocking with a 5000 ms timeout. An
    // empty list when it cannot connect.
    http_t* http = httpConnect2(socketPath().c_str(), 0, nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_IF_REQUESTED, 1, 5000, nullptr);
    if (!http)
        return list;
    cups_job_t* found = nullptr;
    // A null destination, 0 for every user's jobs and CUPS_WHICHJOBS_ALL together ask for every
    // job, finished ones included.
    const int n = cupsGetJobs2(http, &found, nullptr, 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < n; ++i) {
        const cups_job_t& j = found[i];
        // completed holds only for the completed state; ended holds for every state from cancelled
        // upward, which covers cancelled, aborted and completed.
        list.push_back({j.id, j.dest, j.title, j.format, j.state == IPP_JSTATE_COMPLETED,
                        j.state >= IPP_JSTATE_CANCELED});
    }
    cupsFreeJobs(n, found);
    httpClose(http);
    // Sorted by job id rather than left in the order the server listed them.
    std::sort(list.begin(), list.end(), [](const Job& a, const Job& b) { return a.id < b.id; });
    return list;
}

// server_ is -1 before the server starts and after a stop, so a second call returns at once.
void PrivateCupsd::Stop() {
    if (server_ < 0)
        return;
    // A process held by SIGSTOP cannot handle SIGTERM, so it is continued first.
    Resume();
    kill(server_, SIGTERM);
    // After 10 seconds without an exit, SIGKILL, which cannot be caught, and a second wait reaps
    // the process.
    if (WaitForExit(server_, 10000) < 0) {
        kill(server_, SIGKILL);
        WaitForExit(server_, 10000);
    }
    server_ = -1;
}

void PrivateCupsd::Pause() {
    // SIGSTOP cannot be caught or ignored; paused_ records it so that Resume and Stop know to send
    // SIGCONT.
    kill(server_, SIGSTOP);
    paused_ = true;
}

void PrivateCupsd::Resume() {
    // SIGCONT is sent only when Pause held the server; the flag is cleared either way.
    if (paused_)
        kill(server_, SIGCONT);
    paused_ = false;
}
