// The program as a user starts it from a shell: --help, --version and
// --list-ports answer on standard output without a display, a start without
// a display says so in one line, and Qt's -platform starts it anyway.
// CORVEL31_PROGRAM names another copy to run (the installed one).
#include "support/command_output.h"
#include "support/process_run.h"
#include "support/process_wait.h"
#include "support/temp_config.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace {

std::string Program() {
    const char* other = std::getenv("CORVEL31_PROGRAM");
    return other && *other ? other : CORVEL31_PATH;
}

// What a shell with no display gives it: no DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM, and the sanitizers' options where they are set.
std::vector<std::string> NoDisplayEnvironment(const TempConfig& config) {
    std::vector<std::string> env = EnvironmentEntries(
        {"PATH", "HOME", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "CORVEL_TNC_SIM"});
    env.push_back("XDG_CONFIG_HOME=" + config.root());
    return env;
}

bool IsCharDevice(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

TEST(Options, HelpAndVersionAnswerOnStandardOutputWithoutADisplay) {
    TempConfig config;
    const std::string version = "Corvel/3.1 Version " CORVEL_VERSION "\n";
    const struct {
        const char* option;
        std::vector<std::string> says;
    } cases[] = {
        {"--version", {version}},
        {"--help",
         {"Usage: corvel31 [PORT[,PROFILE[,ACTION]]]\n", "--list-ports", "-platform vnc"}},
        {"-h", {"Usage: corvel31 [PORT[,PROFILE[,ACTION]]]\n"}},
        {"COM1,,T --version", {version}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {Program()};
        std::istringstream words(c.option);
        for (std::string word; words >> word;)
            argv.push_back(word);
        const ProcessOutput run = RunProcess(argv, NoDisplayEnvironment(config));
        EXPECT_EQ(run.exitCode, 0) << c.option;
        EXPECT_EQ(run.err, "") << c.option;
        for (const std::string& text : c.says)
            EXPECT_NE(run.out.find(text), std::string::npos) << c.option << ":\n" << run.out;
    }
    EXPECT_EQ(RunProcess({Program(), "--version"}, NoDisplayEnvironment(config)).out, version);
    // Asking is not a start: no first system.ini is written.
    EXPECT_TRUE(std::filesystem::is_empty(config.path("")));
}

// Every line names a serial device that is there, and every stable link
// in /dev/serial/by-id is on the line of the device it leads to.
TEST(Options, ListPortsNamesTheSerialDevicesPresentWithTheirLinks) {
    TempConfig config;
    const ProcessOutput run = RunProcess({Program(), "--list-ports"}, NoDisplayEnvironment(config));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ASSERT_FALSE(run.out.empty());
    if (run.out == "No serial devices found.\n")
        return;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(IsCharDevice(line.substr(0, line.find(' ')))) << line;
    const std::filesystem::path byId = "/dev/serial/by-id";
    if (!std::filesystem::is_directory(byId))
        return;
    for (const auto& link : std::filesystem::directory_iterator(byId)) {
        const std::string device =
            "/dev/" + std::filesystem::read_symlink(link).filename().string();
        EXPECT_NE(run.out.find(device + "  " + link.path().string()), std::string::npos)
            << link.path() << " missing from:\n"
            << run.out;
    }
}

TEST(NoDisplay, SaysSoInOneLineWithHowToRunItAnyway) {
    TempConfig config;
    for (const char* display : {"", "DISPLAY=", "WAYLAND_DISPLAY="}) {
        std::vector<std::string> env = NoDisplayEnvironment(config);
        if (*display)
            env.push_back(display);
        const ProcessOutput run = RunProcess({Program(), "COM1"}, env);
        EXPECT_EQ(run.exitCode, 1) << display;
        EXPECT_EQ(run.out, "") << display;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        for (const char* advice : {"no display", "-platform vnc", "xvfb-run corvel31"})
            EXPECT_NE(run.err.find(advice), std::string::npos) << advice << " in " << run.err;
    }
    EXPECT_TRUE(std::filesystem::is_empty(config.path("")));
}

// Started offscreen on COM1 wired to the simulator found beside the program,
// with T: the simulated TNC's clock gets set, then SIGTERM ends it as Exit
// does, saving the profile.
TEST(NoDisplay, QtsPlatformOptionStartsItAgainstTheSimulator) {
    TempConfig config;
    const std::string state = config.path("tnc-sim.state");
    config.write("system.ini", "[devices]\nCOM1=sim --state " + state + " --monitor-interval 0\n");
    FolderWatch saves(config.path("").c_str());
    const pid_t program = StartProcess({Program(), "-platform", "offscreen", "COM1,,T"},
                                       NoDisplayEnvironment(config));
    ASSERT_GT(program, 0);
    // The simulator keeps its clock in its state file: each save is a look.
    const std::string simulator = std::filesystem::path(Program()).parent_path() / "tnc-sim";
    const std::string getClock = simulator + " --state " + state + " --get DAYTIME";
    std::string clock = CommandOutput(getClock);
    while (clock.rfind("?clock", 0) == 0 && saves.WaitForChange(20000))
        clock = CommandOutput(getClock);
    EXPECT_NE(clock.rfind("?clock", 0), 0u) << clock;

    kill(program, SIGTERM);
    const int exitCode = WaitForExit(program, 20000);
    if (exitCode < 0)
        kill(program, SIGKILL);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(config.exists("corvel31.ini"));
}

} // namespace
