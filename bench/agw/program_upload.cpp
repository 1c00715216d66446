/*
 * Drives the real program through an upload the way a user would, under offscreen Qt.
 * ProgramUpload sets the config folder and platform, answers every message box by itself, and
 * schedules a Steps object. Once WinMain's loop runs, Steps' 20 ms timer walks through sign-on,
 * opening the connect dialog, connecting, uploading and closing, watching the program's receive
 * log and the BBS. The time comes back through Steps::seconds, which stays -1 unless the BBS
 * stored the message.
 */
#include "program_upload.h"

#include "agw_bbs.h"

#include "compose_window.h"

#include "app/globals.h"
#include "app/main_window.h"
#include "app/menu_ids.h"
#include "platform/msgbox/msgbox.h"
#include "platform/owl/application.h"
#include "platform/owl/win_api.h"
#include "upload/download_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

namespace {

// Counted from the click on Upload, since the clock restarts there.
constexpr int UploadMs = 120000;
// One deadline for sign-on, opening and connecting together, counted from Start.
constexpr int RadioMs = 60000; // the sign-on, the connect

bool LogShows(const char* text) {
    return ReceiveLogText().find(text) != std::string::npos;
}

void ProgramCommand(HWND window, UINT id) {
    SendMessage(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// Does what a user would, one step each time the program's loop comes by.
class Steps {
public:
    Steps(AgwBbs& bbs, std::string message, std::string call)
        : bbs_(bbs), message_(std::move(message)), call_(std::move(call)) {
        tick_.setInterval(20);
        // The timer's own context runs Next in whichever event loop is turning, the modal dialog's
        // included.
        QObject::connect(&tick_, &QTimer::timeout, &tick_, [this] { Next(); });
    }
    void Start() {
        clock_.start();
        tick_.start();
    }

    double seconds = -1;

private:
    void Next() {
        // Past the deadline the phase becomes Closing, and the switch below falls to its Closing
        // case on this same tick.
        if (phase_ < Phase::Uploading && clock_.elapsed() > RadioMs) {
            std::fprintf(stderr, "agw_bench: the program got no link; its log:\n%s\n",
                         ReceiveLogText().c_str());
            phase_ = Phase::Closing;
            ClickInConnectUpload("close");
        }
        switch (phase_) {
        case Phase::SignOn:
            if (LogShows("AEA PK-88")) {
                ProgramCommand(hwndMainWindow, CM_EditDownload);
                DownLoadWindow->Editor->SetTextBytes(message_);
                phase_ = Phase::Opening;
                // Modal: its own loop runs inside, and these steps with it.
                QTimer::singleShot(
                    0, [] { ProgramCommand(DownLoadWindow->HWindow, CM_DownloadConnect); });
            }
            break;
        case Phase::Opening:
            // The dialog may take several ticks to appear, so this case repeats until it does.
            if (ConnectUploadDialog()) {
                ConnectUploadDialog()
                    ->findChild<QComboBox*>("connectTo")
                    ->setEditText(call_.c_str());
                ClickInConnectUpload("connect");
                phase_ = Phase::Connecting;
            }
            break;
        case Phase::Connecting:
            // The BBS prompt in the log means the link is up; the clock restarts so that the time
            // begins at the Upload click.
            if (LogShows(" BBS >")) {
                clock_.restart();
                ClickInConnectUpload("upload");
                phase_ = Phase::Uploading;
            }
            break;
        case Phase::Uploading:
            // nsecsElapsed gives the time finer than milliseconds; on timeout seconds stays -1.
            if (bbs_.Message() || clock_.elapsed() > UploadMs) {
                if (bbs_.Message())
                    seconds = static_cast<double>(clock_.nsecsElapsed()) / 1e9;
                else
                    std::fprintf(stderr, "agw_bench: the BBS got no message; the log:\n%s\n",
                                 ReceiveLogText().c_str());
                ClickInConnectUpload("close");
                phase_ = Phase::Closing;
            }
            break;
        case Phase::Closing:
            // Waits for the dialog to close, then stops the tick before the main window goes, so
            // no step runs afterwards.
            if (!ConnectUploadDialog()) {
                tick_.stop();
                DestroyWindow(hwndMainWindow);
            }
            break;
        }
    }

    enum class Phase { SignOn, Opening, Connecting, Uploading, Closing } phase_ = Phase::SignOn;
    AgwBbs& bbs_;
    std::string message_;
    std::string call_;
    QTimer tick_;
    QElapsedTimer clock_;
};

} // namespace

double ProgramUpload(const DirewolfPair& pair, const std::string& message,
                     const std::string& configRoot) {
    AgwBbs bbs(pair.b.agwPort, pair.b.call);
    // Both are set before QApplication is built so that Qt and the program see them. The 1
    // replaces any value already set.
    setenv("XDG_CONFIG_HOME", configRoot.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char name[] = "corvel31";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // A box would wait for a person: say it and go on.
    SetMessageBoxHandler([](const MessageBoxCall& box) {
        std::fprintf(stderr, "agw_bench: the program said \"%s: %s\"\n", box.caption.c_str(),
                     box.text.c_str());
        // Yes/No boxes get Yes; every other box gets OK.
        return (box.flags & MB_YESNO) ? IDYES : IDOK;
    });
    Steps steps(bbs, message, pair.b.call);
    // Start runs on the first pass of the loop inside WinMain, so the clock starts with the
    // program running.
    QTimer::singleShot(0, [&] { steps.Start(); });
    char commandLine[] = "COM1";
    static const char instance = 0;
    WinMain(&instance, nullptr, commandLine, SW_SHOWNORMAL);
    return steps.seconds;
}
