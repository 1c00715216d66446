#pragma once
// What every fuzz target needs before its first input: no box or beep
// reaches a person, no profile of the user's is read or written, and a
// broken promise stops the run with the input that broke it.
#include <string>

namespace fuzz {

// Boxes and beeps since the last Reset; a box is answered OK.
struct Notices {
    int boxes = 0;
    int beeps = 0;
    std::string lastBox;
    void Reset() { *this = Notices{}; }
};
Notices& Seen();

// Once per process: the handlers above, Qt offscreen, and XDG_CONFIG_HOME in
// a temporary folder of its own that is removed at exit.
void SetUpOnce();
// That folder (after SetUpOnce).
const std::string& ScratchFolder();

// Says which promise failed, then aborts: libFuzzer keeps the input.
[[noreturn]] void Broken(const char* promise, const char* file, int line);

} // namespace fuzz

#define FUZZ_CHECK(promise)                                                                        \
    do {                                                                                           \
        if (!(promise))                                                                            \
            ::fuzz::Broken(#promise, __FILE__, __LINE__);                                          \
    } while (0)
