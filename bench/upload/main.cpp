// The upload benchmark: a composed message through a pseudo-terminal whose
// far end reads at 9600-baud pace (960 characters a second) and says a line
// four times a second. It prints the upload's throughput as a share of the
// line's rate and the longest time the window's event loop was held, beside
// a baseline from the same run: cat writing the same bytes into a line read
// the same way, and the program's own event loop while it only receives.
//
//   upload_bench [KILOBYTES]   (default 60)
#include "paced_line.h"

#include "compose_window.h"

#include "app/globals.h"
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "platform/owl/application.h"
#include "platform/owl/win_api.h"
#include "upload/download_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr double LineRate = 960; // characters a second at 9600 baud, 8N1

std::string Message(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "Line " + std::to_string(i) + " of the message, " +
                std::string(static_cast<std::size_t>(i % 60), '.') + "\r\n";
    return text;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// cat into a line of its own: the most any writer gets through it.
double Baseline(const std::string& wire) {
    const Pty pty = OpenPty();
    PacedLine line(pty.master, LineRate, "/EX\r", 0);
    const int fd = ::open(pty.slave.c_str(), O_WRONLY | O_NOCTTY);
    std::thread cat([&] {
        for (std::size_t at = 0; at < wire.size();) {
            const ssize_t n = ::write(fd, wire.data() + at, wire.size() - at);
            if (n <= 0)
                break;
            at += static_cast<std::size_t>(n);
        }
    });
    while (!line.Done())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cat.join();
    ::close(fd);
    return static_cast<double>(line.Read().size()) / line.Seconds();
}

// Drives the program from its own event loop and times the loop's gaps.
class Run {
public:
    Run(PacedLine& line, std::string message) : line_(line), message_(std::move(message)) {
        tick_.setTimerType(Qt::PreciseTimer);
        tick_.setInterval(kTickMs);
        QObject::connect(&tick_, &QTimer::timeout, &tick_, [this] { OnTick(); });
    }

    void Start() {
        ProgramCommand(hwndMainWindow, CM_EditDownload);
        DownLoadWindow->Editor->SetTextBytes(message_);
        clock_.start();
        sinceTick_.start();
        tick_.start();
    }

    double idleStallMs = 0, uploadStallMs = 0;
    int saidDuring = 0, shownDuring = 0;

private:
    static constexpr int kTickMs = 5;
    static constexpr int kIdleMs = 3000;

    static void ProgramCommand(HWND window, UINT id) {
        SendMessage(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
    }

    void OnTick() {
        const double gap = static_cast<double>(sinceTick_.restart()) - kTickMs;
        double& longest = phase_ == Phase::Idle ? idleStallMs : uploadStallMs;
        if (phase_ != Phase::Closing)
            longest = std::max(longest, gap);
        switch (phase_) {
        case Phase::Idle:
            if (clock_.elapsed() >= kIdleMs) {
                phase_ = Phase::Opening;
                // Modal: the dialog's loop runs inside, ticks included.
                QTimer::singleShot(
                    0, [] { ProgramCommand(DownLoadWindow->HWindow, CM_DownloadConnect); });
            }
            break;
        case Phase::Opening:
            if (ConnectUploadDialog()) {
                saidAtStart_ = line_.LinesSaid();
                shownAtStart_ = Count(ReceiveLogText(), "*** received");
                phase_ = Phase::Uploading;
                ClickInConnectUpload("upload");
            }
            break;
        case Phase::Uploading:
            if (line_.Done()) {
                saidDuring = line_.LinesSaid() - saidAtStart_;
                shownDuring = Count(ReceiveLogText(), "*** received") - shownAtStart_;
                phase_ = Phase::Closing;
                ClickInConnectUpload("close");
            }
            break;
        case Phase::Closing:
            if (!ConnectUploadDialog()) {
                tick_.stop();
                DestroyWindow(hwndMainWindow);
            }
            break;
        }
    }

    enum class Phase { Idle, Opening, Uploading, Closing } phase_ = Phase::Idle;
    PacedLine& line_;
    std::string message_;
    QTimer tick_;
    QElapsedTimer clock_, sinceTick_;
    int saidAtStart_ = 0, shownAtStart_ = 0;
};

std::string MakeConfig(const std::string& slave) {
    char folder[] = "/tmp/corvel-upload-bench-XXXXXX";
    const std::string root = mkdtemp(folder);
    ::mkdir((root + "/corvel31").c_str(), 0755);
    // No flow letter: every byte is data.
    std::ofstream(root + "/corvel31/system.ini")
        << "[devices]\nCOM1=" << slave << "\n[ports]\nCOM1:=9600,n,8,1\n";
    std::ofstream(root + "/Msg.txt");
    return root;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t kb = argc > 1 ? static_cast<std::size_t>(std::atoi(argv[1])) : 60;
    const std::string message = Message(kb * 1024);
    const std::string wire = UploadWireOf(message);

    std::printf("%zu KB message, %zu bytes on the wire, far end reading %.0f characters/s\n", kb,
                wire.size(), LineRate);
    const double catRate = Baseline(wire);

    const Pty tnc = OpenPty();
    const std::string root = MakeConfig(tnc.slave);
    setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    [[maybe_unused]] const int changed = chdir(root.c_str());

    int qtArgc = 1;
    char name[] = "corvel31";
    char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    PacedLine line(tnc.master, LineRate, "/EX\r", 250);
    Run run(line, message);
    QTimer::singleShot(0, [&] { run.Start(); });
    char commandLine[] = "COM1";
    static const char instance = 0;
    WinMain(&instance, nullptr, commandLine, SW_SHOWNORMAL);

    const bool intact = line.Read().ends_with(wire) &&
                        line.Read().size() - wire.size() <= 1; // the port opening's XON
    const double corvelRate = static_cast<double>(wire.size()) / line.Seconds();
    std::printf("%-36s %10s %14s\n", "writer", "x line rate", "longest hold");
    std::printf("%-36s %10.3f %14s\n", "cat > pty (baseline)", catRate / LineRate, "-");
    std::printf("%-36s %10s %11.1f ms\n", "corvel31, receiving only (baseline)", "-",
                run.idleStallMs);
    std::printf("%-36s %10.3f %11.1f ms\n", "corvel31, uploading", corvelRate / LineRate,
                run.uploadStallMs);
    std::printf("every byte in order, ended by /EX: %s\n", intact ? "yes" : "NO");
    std::printf("far-end lines shown in the log during the upload: %d of %d\n", run.shownDuring,
                run.saidDuring);
    return intact ? 0 : 1;
}
