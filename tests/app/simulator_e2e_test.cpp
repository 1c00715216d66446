// The real program against the real simulator, as a user would run them.
#include "support/command_output.h"
#include "support/process_wait.h"
#include "support/temp_config.h"

#include <csignal>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <unistd.h>

extern char** environ;

namespace {

pid_t Start(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    return pid;
}

// Processes whose command line mentions the text.
int ProcessesMentioning(const std::string& text) {
    int found = 0;
    DIR* proc = opendir("/proc");
    while (dirent* entry = readdir(proc)) {
        std::ifstream cmdline(std::string("/proc/") + entry->d_name + "/cmdline");
        std::string all((std::istreambuf_iterator<char>(cmdline)), {});
        if (all.find(text) != std::string::npos)
            ++found;
    }
    closedir(proc);
    return found;
}

TEST(WithSimulator, LetterTSetsTheClockAndTheProgramLeavesNothingBehind) {
    TempConfig cfg;
    const std::string state = cfg.path("tnc-sim.state");
    cfg.write("system.ini", "[devices]\nCOM1=sim --state " + state +
                                " --monitor-interval 0\n[ports]\nCOM1:=9600,n,8,1,x\n");
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string getClock = std::string(TNC_SIM_PATH) + " --state " + state + " --get DAYTIME";
    ASSERT_EQ(CommandOutput(getClock), "?clock not set\n");

    // The simulator keeps its clock in its state file: each save is a look.
    FolderWatch saves(cfg.path("").c_str());
    pid_t program = Start({CORVEL31_PATH, "COM1,,T"});
    ASSERT_GT(program, 0);
    std::string clock = CommandOutput(getClock);
    while (clock[0] == '?' && saves.WaitForChange(10000))
        clock = CommandOutput(getClock);
    // Set to the minute the program sent: today's date, e.g. 26-Dec-12 18:23:00.
    char today[16];
    std::time_t now = std::time(nullptr);
    std::strftime(today, sizeof today, "%y-%b-%d", std::localtime(&now));
    EXPECT_EQ(clock.substr(0, 9), today) << clock;

    kill(program, SIGTERM);
    const int exitCode = WaitForExit(program, 10000);
    if (exitCode < 0)
        kill(program, SIGKILL);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(cfg.exists("corvel31.ini"));
    // The program reaps its simulator before it ends.
    EXPECT_EQ(ProcessesMentioning(state), 0) << "a simulator was left running";
}

} // namespace
