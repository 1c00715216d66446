/*
 * Keeps the one application object in a file-level pointer, runs its start-up steps and then Qt's
 * event loop as the message loop. A quit may be posted before the loop starts, and quitRequest
 * remembers it so MessageLoop returns its code without entering exec. The application owns its
 * main window object and deletes it when it is destroyed.
 */
#include "platform/owl/application.h"
#include "platform/owl/dialog.h"

#include <QApplication>

namespace {

// Set by each constructor and cleared by a destructor only while it still points at that object,
// so destroying an older application leaves a newer one in place.
TApplication* theApplication = nullptr;

// A quit asked for before the loop runs (a main window destroyed during
// start-up) must still end it.
struct QuitRequest {
    bool posted = false;
    int code = 0;
} quitRequest;

} // namespace

TApplication::TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine,
                           int cmdShow)
    : TModule(name, instance, cmdLine), hPrevInstance(prevInstance), lpCmdLine(cmdLine),
      nCmdShow(cmdShow) {
    theApplication = this;
}

TApplication::~TApplication() {
    delete MainWindow;
    MainWindow = nullptr;
    if (theApplication == this)
        theApplication = nullptr;
}

// Each later step runs only while Status is still 0, so a failing step skips the loop and leaves
// its code in Status. For example, a main window that cannot be made leaves EM_INVALIDMAINWINDOW
// (-3).
void TApplication::Run() {
    if (!hPrevInstance)
        InitApplication();
    if (Status == 0)
        InitInstance();
    if (Status == 0)
        Status = MessageLoop();
}

void TApplication::InitInstance() {
    InitMainWindow();
    // MakeWindow deletes an object whose window fails and returns null, so MainWindow never points
    // at a deleted window.
    MainWindow = MakeWindow(MainWindow);
    if (MainWindow)
        MainWindow->Show(nCmdShow);
    else
        Status = EM_INVALIDMAINWINDOW;
}

void TApplication::InitMainWindow() {
    MainWindow = new TWindow(nullptr, Name.c_str());
}

BOOL TApplication::CanClose() {
    return MainWindow ? MainWindow->CanClose() : TRUE;
}

int TApplication::ExecDialog(TDialog* dialog) {
    if (!dialog)
        return -1;
    // The dialog is deleted whatever Execute returns, so the caller must not touch the pointer
    // afterwards.
    const int result = dialog->Execute();
    delete dialog;
    return result;
}

TWindow* TApplication::MakeWindow(TWindow* window) {
    if (!window)
        return nullptr;
    if (window->Create())
        return window;
    delete window;
    return nullptr;
}

int TApplication::MessageLoop() {
    // Only the main window's end quits, not the last visible window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    // QCoreApplication::exit has no effect while no loop is running, so a quit posted earlier is
    // answered here without entering exec.
    if (quitRequest.posted) {
        quitRequest.posted = false;
        return quitRequest.code;
    }
    const int code = QApplication::exec();
    // Clears the request that ended exec, so a later MessageLoop call does not return at once.
    quitRequest.posted = false;
    return code;
}

TApplication* GetApplicationObject() {
    return theApplication;
}

void PostQuitMessage(int exitCode) {
    // The request is recorded even with no Qt application, and a running loop is ended as well.
    quitRequest = {true, exitCode};
    if (QCoreApplication::instance())
        QCoreApplication::exit(exitCode);
}
