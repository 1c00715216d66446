#pragma once
// The program under measurement, in a process of its own so that its CPU
// time and peak memory are its own.
#include <cstddef>
#include <string>

struct ProgramSide {
    std::string slavePath;   // the pseudo-terminal COM1 is wired to
    std::string configDir;   // XDG_CONFIG_HOME for this run
    std::string capturePath; // the disk capture file, opened before the first byte
    std::size_t bytes = 0;   // the stream's length: done once the capture holds it
    int reportFd = -1;       // where the program tells how it went (below)
};

// Runs Corvel/3.1 offscreen on COM1 until SIGTERM. Writes to reportFd:
//   ready <cpu seconds so far>
//   complete                       (once the capture holds every byte)
//   done <cpu at ready> <cpu when the capture held every byte> <view updates>
//        <whole-text replacements> <longest event-loop stall in ms>
int RunProgramSide(const ProgramSide& side);
