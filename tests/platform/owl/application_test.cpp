// The application object: start-up order, the message loop, and the end of
// the loop when the main window is destroyed.
#include "platform/owl/owl.h"

#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The steps of start-up and shutdown are recorded here in order. It is a global because the window
// and the application add to it, and SetUp clears it before each test.
std::vector<std::string> trail;

class TTestMain : public TWindow {
public:
    // These Attr values stand until the window is destroyed. WMDestroy prints them, so a test can
    // see whether they were updated from the frame.
    TTestMain() : TWindow(nullptr, "Main") {
        trail.push_back("constructed");
        Attr.X = 40;
        Attr.Y = 30;
        Attr.W = 300;
        Attr.H = 200;
    }
    ~TTestMain() override { trail.push_back("deleted"); }
    void SetupWindow() override {
        TWindow::SetupWindow();
        trail.push_back("SetupWindow");
    }
    // The class name becomes the frame's objectName.
    LPCSTR GetClassName() override { return "TMainWindow"; }
    void WMDestroy(RTMessage msg) override {
        trail.push_back("WMDestroy " + std::to_string(Attr.X) + "," + std::to_string(Attr.Y) + " " +
                        std::to_string(Attr.W) + "x" + std::to_string(Attr.H));
        TWindow::WMDestroy(msg);
    }
};

class TTestApp : public TApplication {
public:
    using TApplication::TApplication;
    void InitMainWindow() override { MainWindow = new TTestMain; }
    void InitInstance() override {
        TApplication::InitInstance();
        // Once the base InitInstance returns, the main window has been set up and is already
        // visible.
        trail.push_back(MainWindow && MainWindow->Widget()->isVisible() ? "shown" : "not shown");
    }
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { trail.clear(); }
    char cmdLine[16] = "COM1";
};

TEST_F(ApplicationTest, RunsUntilTheMainWindowIsClosedAndKeepsItsLastPlace) {
    TTestApp app("Corvel/3.1", cmdLine, nullptr, cmdLine, SW_SHOWNORMAL);
    // lpCmdLine holds the same pointer the application was given, not a copy.
    EXPECT_EQ(app.lpCmdLine, cmdLine);
    // The timer fires inside Run's loop. Closing the frame as a user would must end the loop.
    QTimer::singleShot(0, [&app] {
        QWidget* frame = app.MainWindow->Widget();
        EXPECT_EQ(frame->objectName(), "TMainWindow");
        EXPECT_EQ(frame->windowTitle(), "Main");
        frame->setGeometry(55, 66, 320, 240); // as the user moves and sizes it
        frame->close();                       // as from the system menu
    });
    app.Run();
    EXPECT_EQ(app.Status, 0);
    EXPECT_EQ(trail, (std::vector<std::string>{"constructed", "SetupWindow", "shown",
                                               "WMDestroy 55,66 320x240"}));
    // Run leaves MainWindow in place with a null handle.
    EXPECT_EQ(app.MainWindow->HWindow, nullptr) << "destroyed, but the object stays";
}

TEST_F(ApplicationTest, DestroyWindowEndsTheLoopAtOnce) {
    TTestApp app("Corvel/3.1", cmdLine, nullptr, cmdLine, SW_SHOWNORMAL);
    QTimer::singleShot(0, [&app] { DestroyWindow(app.MainWindow->HWindow); });
    app.Run();
    // DestroyWindow ends the loop; the frame was never moved, so the first Attr values are
    // printed.
    EXPECT_EQ(trail.back(), "WMDestroy 40,30 300x200");
}

TEST_F(ApplicationTest, ApplicationDeletesItsMainWindow) {
    {
        TTestApp app("Corvel/3.1", cmdLine, nullptr, cmdLine, SW_SHOWNORMAL);
        QTimer::singleShot(0, [&app] { DestroyWindow(app.MainWindow->HWindow); });
        app.Run();
        // Run does not delete the main window; the application's destructor does, and it also
        // clears GetApplicationObject.
        EXPECT_NE(trail.back(), "deleted");
        EXPECT_EQ(GetApplicationObject(), &app);
    }
    EXPECT_EQ(trail.back(), "deleted");
    EXPECT_EQ(GetApplicationObject(), nullptr);
}

TEST_F(ApplicationTest, MainWindowThatCannotBeMadeEndsTheStart) {
    class TBrokenApp : public TApplication {
    public:
        using TApplication::TApplication;
        // A dialog with an unknown resource cannot be made, so Run sets EM_INVALIDMAINWINDOW,
        // clears MainWindow and returns without a loop.
        void InitMainWindow() override { MainWindow = new TDialog(nullptr, "NOSUCHDLG"); }
    } app("Broken", cmdLine, nullptr, cmdLine, SW_SHOWNORMAL);
    app.Run(); // no loop runs: this returns
    EXPECT_EQ(app.Status, EM_INVALIDMAINWINDOW);
    EXPECT_EQ(app.MainWindow, nullptr);
}

TEST_F(ApplicationTest, ChildWindowsGoWithTheirParent) {
    TApplication app("Corvel/3.1", cmdLine, nullptr, cmdLine, SW_SHOWNORMAL);
    app.MainWindow = new TWindow(nullptr, "Main");
    auto* popup = new TWindow(app.MainWindow, "Compose Message");
    popup->Attr.Style |= WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    ASSERT_TRUE(app.MakeWindow(app.MainWindow));
    // Making the main window does not make a pop-up child; MakeWindow on the pop-up gives a
    // visible top-level window.
    EXPECT_EQ(popup->HWindow, nullptr) << "a pop-up is made by its opener";
    ASSERT_TRUE(app.MakeWindow(popup));
    EXPECT_TRUE(popup->Widget()->isWindow());
    EXPECT_TRUE(popup->Widget()->isVisible());
    const HWND popupHandle = popup->HWindow;
    // Destroying the parent destroys the pop-up with it, and a message sent to the dead handle
    // returns 0.
    DestroyWindow(app.MainWindow->HWindow);
    EXPECT_FALSE(IsWindow(popupHandle));
    EXPECT_EQ(SendMessage(popupHandle, WM_CLOSE, 0, 0), 0)
        << "messages to a dead window are dropped";
}

} // namespace
