// A program killed at any moment of a profile save leaves the profile it
// had or the one it was saving, complete: never a mix, never empty. The
// saver is a real process that saves full profiles in a loop, and it is
// killed 100 times at random moments after a save has started.
#include "support/process_wait.h"
#include "support/temp_config.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <sched.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

constexpr char Profile[] = "corvel31.ini";
constexpr char TempMark[] = "corvel31.ini.saving-";

pid_t StartSaver(const std::string& profile, int saves) {
    std::string path = PROFILE_SAVER;
    std::string profileArg = profile;
    std::string savesArg = std::to_string(saves);
    char* argv[] = {path.data(), profileArg.data(), savesArg.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        throw std::runtime_error("cannot start " + path);
    return pid;
}

void RunSaver(const std::string& profile, int saves) {
    ASSERT_EQ(WaitForExit(StartSaver(profile, saves), 30000), 0);
}

// Temporary files of a save appearing in the configuration folder.
class SaveStarts {
public:
    explicit SaveStarts(const std::string& folder) : fd_(inotify_init1(IN_CLOEXEC)) {
        if (fd_ < 0 || inotify_add_watch(fd_, folder.c_str(), IN_CREATE) < 0)
            throw std::runtime_error("cannot watch " + folder);
    }
    ~SaveStarts() { close(fd_); }
    SaveStarts(const SaveStarts&) = delete;
    SaveStarts& operator=(const SaveStarts&) = delete;

    // True once `count` more saves have made their temporary file.
    bool Wait(int count, int timeoutMs) {
        while (count > 0) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0)
                return false;
            alignas(inotify_event) char buf[4096];
            const ssize_t n = read(fd_, buf, sizeof buf);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                if (e->len && std::string_view(e->name).starts_with(TempMark))
                    --count;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return true;
    }

private:
    int fd_;
};

// The saver and this test on one processor: woken by the start of a save,
// the test takes the processor from the saver right inside the save, where
// the kill must land. On a fast file system (tmpfs) a save is over before a
// test on another processor could act.
class OneProcessor {
public:
    OneProcessor() {
        sched_getaffinity(0, sizeof old_, &old_);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    ~OneProcessor() { sched_setaffinity(0, sizeof old_, &old_); }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

private:
    cpu_set_t old_{};
};

int TempFilesIn(const std::string& folder) {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.path().filename().string().starts_with(TempMark);
    return n;
}

TEST(CrashSafeSave, KilledDuringSavesLeavesTheOldOrTheNewProfileWhole) {
    TempConfig cfg;
    const std::string profile = cfg.path(Profile);
    const std::string folder = cfg.root() + "/corvel31";

    // The two profiles the saver switches between, as it writes them over
    // each other.
    RunSaver(profile, 1);
    const std::string first = cfg.read(Profile);
    RunSaver(profile, 2);
    const std::string second = cfg.read(Profile);
    ASSERT_NE(first, second);
    ASSERT_GT(first.size(), 2000u) << first;
    RunSaver(profile, 1);
    ASSERT_EQ(cfg.read(Profile), first);

    std::mt19937 random(3101);
    std::uniform_int_distribution<int> whichSave(1, 3);
    // Half the kills as soon as a save is seen to start, the others up to
    // 3 ms later: on a disk, fsync keeps a save going for milliseconds.
    std::uniform_int_distribution<int> delayUs(-3000, 3000);
    int killedMidSave = 0;
    const OneProcessor sharing;
    for (int round = 0; round < 100; ++round) {
        SaveStarts starts(folder);
        const pid_t saver = StartSaver(profile, 0);
        const bool started = starts.Wait(whichSave(random), 30000);
        if (const int delay = delayUs(random); delay > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(saver, SIGKILL);
        ASSERT_EQ(WaitForExit(saver, 30000), 128 + SIGKILL);
        ASSERT_TRUE(started) << "round " << round << ": the saver never began a save";

        const std::string now = cfg.read(Profile);
        ASSERT_TRUE(now == first || now == second)
            << "round " << round << ": the profile holds " << now.size() << " bytes:\n"
            << now;
        killedMidSave += TempFilesIn(folder) > 0;
    }
    std::printf("%d of 100 kills came between a save's start and its rename\n", killedMidSave);
    EXPECT_GE(killedMidSave, 10) << "too few kills came inside a save to prove anything";

    // What killed saves left behind goes with the next save.
    RunSaver(profile, 1);
    EXPECT_EQ(TempFilesIn(folder), 0);
}

} // namespace
