/*
 * Finds the tnc-sim executable. The CORVEL_TNC_SIM variable is used when it is set and non-empty;
 * otherwise the folder of the running program is tried, then each PATH entry in order. A candidate
 * counts only as a regular file the process may execute.
 */
#include "platform/comm/simulator_path.h"

#include <climits>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kName = "tnc-sim";

bool IsExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ProgramFolder() {
    char buf[PATH_MAX];
    // readlink adds no terminating NUL, so the string is built from the returned length. On
    // failure the folder is empty and the candidate beside the program becomes "/tnc-sim".
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        return {};
    std::string exe(buf, static_cast<size_t>(n));
    return exe.substr(0, exe.rfind('/'));
}

std::optional<std::string> FromEnvironment(const std::string& value, std::string& why) {
    std::string path = IsFolder(value) ? value + "/" + kName : value;
    if (IsExecutableFile(path))
        return path;
    why = "CORVEL_TNC_SIM=" + value + ": no executable " + kName + " there";
    return std::nullopt;
}

std::optional<std::string> OnPath() {
    const char* path = getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        // An empty PATH entry stands for the current folder, so "PATH=:/usr/bin" tries "./tnc-sim"
        // first.
        std::string candidate = (folder.empty() ? "." : folder) + "/" + kName;
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

} // namespace

// The environment comes first: it is how a user or a test picks another
// simulator even where one is installed next to the program.
std::optional<std::string> FindSimulator(std::string& why) {
    // A set variable is final: if it names nothing executable, the search ends with that reason
    // and no other place is tried.
    if (const char* env = getenv("CORVEL_TNC_SIM"); env && *env)
        return FromEnvironment(env, why);
    std::string beside = ProgramFolder() + "/" + kName;
    if (IsExecutableFile(beside))
        return beside;
    if (auto found = OnPath())
        return found;
    why = std::string(kName) + ": not found next to the program (" + ProgramFolder() +
          "), in CORVEL_TNC_SIM or on PATH";
    return std::nullopt;
}
