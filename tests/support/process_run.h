#pragma once
// Another program run as a user would run it from a shell, with exactly the
// environment a test gives it.
#include <string>
#include <sys/types.h>
#include <vector>

struct ProcessOutput {
    int exitCode = -1; // as WaitForExit gives it; -1 when it had to be killed
    std::string out;
    std::string err;
};

// Runs argv[0] with the environment "NAME=value" entries to its end and
// returns what it wrote; one that runs past timeoutMs is killed.
ProcessOutput RunProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                         int timeoutMs = 30000);

// Starts argv[0] with that environment, its output going where the test's
// goes; -1 when it could not be started.
pid_t StartProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env);

// The test's own entries for the names that are set (PATH, HOME, the
// sanitizers' options...), to pass on.
std::vector<std::string> EnvironmentEntries(const std::vector<std::string>& names);
