#pragma once
// TApplication: the application object, its main window and message loop
// (Qt's event loop; a QApplication must exist before Run).
#include "platform/owl/window.h"

class TDialog;

class TApplication : public TModule {
public:
    TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine,
                 int cmdShow);
    // Deletes the main window object.
    ~TApplication() override;

    bool HoldsDataBlock() const override { return false; }

    // InitApplication (first copy only), InitInstance, then the message loop
    // until the main window is destroyed. Status holds the exit code after.
    virtual void Run();
    virtual void InitApplication() {}
    // InitMainWindow, then make the main window and show it with nCmdShow.
    virtual void InitInstance();
    // Creates the main window object; the default is a plain window.
    virtual void InitMainWindow();
    virtual BOOL CanClose();

    // Runs a dialog modal and deletes it; returns its result, -1 if it
    // could not be made.
    int ExecDialog(TDialog* dialog);
    // Makes the window (a modeless dialog is shown); deletes the object and
    // returns null when its window cannot be made.
    TWindow* MakeWindow(TWindow* window);

    TWindow* MainWindow = nullptr;
    HINSTANCE hPrevInstance;
    LPSTR lpCmdLine; // writable: the program parses it in place
    int nCmdShow;

protected:
    virtual int MessageLoop();
};

// The application object while it exists; null otherwise.
TApplication* GetApplicationObject();

// Ends the message loop with the given status once control returns to it.
void PostQuitMessage(int exitCode);

// Status of a start that could not make its main window.
constexpr int EM_INVALIDMAINWINDOW = -3;

// The program's entry point, called by the platform's main() with the
// arguments Qt did not take, joined with single blanks.
int WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
