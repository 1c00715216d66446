/*
 * Runs the command through popen's shell and gathers its standard output; an empty string when
 * popen fails.
 */
#include "support/command_output.h"

#include <cstdio>

std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, pipe))
            out += buf;
        pclose(pipe);
    }
    return out;
}
