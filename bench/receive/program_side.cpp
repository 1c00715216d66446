/*
 * The child-process half of the receive benchmark. RunProgramSide writes a profile that wires COM1
 * to the pseudo-terminal and runs the program offscreen. Once the program's loop turns, Watch
 * opens the capture file as the capture menu would and counts log-view changes. A precise 5 ms
 * timer records the longest event-loop stall, and when the capture file's offset reaches the
 * expected length it notes the CPU time and reports "complete". After WinMain returns, Finish
 * writes the "done" line.
 */
#include "program_side.h"

#include "app/capture.h"
#include "app/main_window.h"
#include "platform/files/files.h"
#include "platform/owl/application.h"
#include "settings/parmdata.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void Report(int fd, const std::string& line) {
    const std::string text = line + "\n";
    // One write per line, read line by line by the parent. The count written is not looked at.
    [[maybe_unused]] const ssize_t written = ::write(fd, text.data(), text.size());
}

void WriteSystemProfile(const ProgramSide& side) {
    const std::string folder = side.configDir + "/corvel31";
    ::mkdir(side.configDir.c_str(), 0755);
    ::mkdir(folder.c_str(), 0755);
    // No flow letter: the line passes every byte as data.
    std::ofstream(folder + "/system.ini")
        << "[devices]\nCOM1=" << side.slavePath << "\n[ports]\nCOM1:=115200,n,8,1\n";
}

// Watches the running program from inside its own event loop.
class Watch {
public:
    explicit Watch(const ProgramSide& side) : side_(side) {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(kTickMs);
        QObject::connect(&tick_, &QTimer::timeout, &tick_, [this] { OnTick(); });
    }

    // The capture starts the way the capture menu starts it.
    void Start() {
        OFSTRUCT of{};
        // OnTick later calls lseek on this handle, so its current offset is the number of bytes
        // captured so far.
        LogFileHandle =
            static_cast<std::int16_t>(OpenFile(side_.capturePath.c_str(), &of, OF_CREATE));
        // Turns on the flag that makes the receive path write each chunk to the capture file.
        tncparms.corvelparms.CaptureToDisk = 1;
        auto* window = static_cast<TMainWindow*>(GetApplicationObject()->MainWindow);
        // When the editor is not a QPlainTextEdit, both counts stay 0.
        if (auto* view = qobject_cast<QPlainTextEdit*>(window->Editor->Widget())) {
            QObject::connect(view->document(), &QTextDocument::contentsChange, view,
                             [this](int position, int removed, int added) {
                                 ++updates_;
                                 // A change at the start that both removes and adds text counts as
                                 // one replacement of the whole text.
                                 if (position == 0 && removed > 0 && added > 0)
                                     ++replacements_;
                             });
        }
        // Taken before the first tick; the parent subtracts it so that start-up CPU is left out.
        readyCpu_ = CpuSeconds();
        sinceTick_.start();
        tick_.start();
        Report(side_.reportFd, "ready " + std::to_string(readyCpu_));
    }

    void Finish() {
        char line[160];
        std::snprintf(line, sizeof line, "done %.4f %.4f %d %d %.1f", readyCpu_, doneCpu_, updates_,
                      replacements_, longestStallMs_);
        Report(side_.reportFd, line);
    }

private:
    static constexpr int kTickMs = 5;

    void OnTick() {
        // A tick arriving 47 ms after the last one gives a stall of 42 ms.
        const double gap = static_cast<double>(sinceTick_.restart()) - kTickMs;
        if (gap > longestStallMs_)
            longestStallMs_ = gap;
        // The handle must be open (above 0), and its offset at or past the stream's length means
        // every byte has been captured.
        if (LogFileHandle > 0 &&
            ::lseek(LogFileHandle, 0, SEEK_CUR) >= static_cast<off_t>(side_.bytes)) {
            doneCpu_ = CpuSeconds();
            tick_.stop(); // the shut-down is not part of the measurement
            Report(side_.reportFd, "complete");
        }
    }

    const ProgramSide& side_;
    QTimer tick_;
    QElapsedTimer sinceTick_;
    double readyCpu_ = 0;
    double doneCpu_ = 0;
    double longestStallMs_ = 0;
    int updates_ = 0;
    int replacements_ = 0;
};

} // namespace

int RunProgramSide(const ProgramSide& side) {
    setenv("XDG_CONFIG_HOME", side.configDir.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    WriteSystemProfile(side);

    int argc = 1;
    char name[] = "corvel31";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Watch watch(side);
    // Deferred so that Start runs inside WinMain's loop, once the program has the main window that
    // Start reads.
    QTimer::singleShot(0, [&] { watch.Start(); });
    char commandLine[] = "COM1";
    static const char instance = 0;
    const int status = WinMain(&instance, nullptr, commandLine, SW_SHOWNORMAL);
    // Runs after WinMain returns. If the capture never filled, doneCpu_ is still 0 in this line.
    watch.Finish();
    return status;
}
