// The baselines: the least a Qt Widgets program does to show a main window,
// started and timed the same way as Corvel/3.1. With the argument "text" the
// window also draws text (a menu bar and a text field with one line), so
// that it must load the system's fonts as every program with text does.
#include "platform/first_frame/first_frame.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ReportFirstFrameWhenAsked();
    QMainWindow window;
    window.setWindowTitle("Minimal window");
    if (argc > 1 && std::strcmp(argv[1], "text") == 0) {
        window.menuBar()->addMenu("&File")->addAction("E&xit");
        window.setCentralWidget(new QPlainTextEdit("cmd:"));
    }
    window.show();
    return QApplication::exec();
}
