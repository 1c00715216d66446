/*
 * Prepares one process for fuzzing: SetUpOnce makes a private temporary folder, points
 * XDG_CONFIG_HOME at it, and arranges its removal at exit. It also routes message boxes and beeps
 * into the shared counters that Seen returns, answering each box with OK. Broken reports a failed
 * check and aborts.
 */
#include "support/fuzz_setup.h"

#include "platform/msgbox/msgbox.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fuzz {

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}

void RemoveFolder() {
    // The error_code overload keeps a failed removal at exit from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}
} // namespace

Notices& Seen() {
    static Notices notices;
    return notices;
}

void SetUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "corvel-fuzz-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, so pattern then holds the new folder's path.
    if (!mkdtemp(pattern.data())) {
        std::perror("corvel fuzz: cannot make a temporary folder");
        std::abort();
    }
    Folder() = pattern;
    std::atexit(RemoveFolder);
    setenv("XDG_CONFIG_HOME", Folder().c_str(), 1);
    SetMessageBoxHandler([](const MessageBoxCall& call) {
        ++Seen().boxes;
        Seen().lastBox = call.text;
        return IDOK;
    });
    SetBeepHandler([](UINT) { ++Seen().beeps; });
}

const std::string& ScratchFolder() {
    return Folder();
}

void Broken(const char* promise, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken: %s\n", file, line, promise);
    std::abort();
}

} // namespace fuzz
