/*
 * Helpers that act on the running program the way a user would: finding the visible dialog named
 * DOWNLOADDLG, clicking a named button in it, reading the main editor's text, and building what an
 * upload puts on the line.
 */
#include "compose_window.h"

#include "app/main_window.h"
#include "platform/owl/application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

QWidget* ConnectUploadDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->objectName() == "DOWNLOADDLG")
            return widget;
    return nullptr;
}

void ClickInConnectUpload(const char* button) {
    if (QWidget* dialog = ConnectUploadDialog())
        dialog->findChild<QAbstractButton*>(button)->click();
}

std::string ReceiveLogText() {
    const auto* main = static_cast<TMainWindow*>(GetApplicationObject()->MainWindow);
    return main->Editor->GetTextBytes();
}

std::string UploadWireOf(const std::string& message) {
    std::string wire;
    // Each CR LF-separated piece becomes the piece plus CR. "a\r\nb" gives "a\rb\r/EX\r", and a
    // trailing CR LF adds one empty line.
    for (std::size_t at = 0, end = 0; end != std::string::npos; at = end + 2) {
        end = message.find("\r\n", at);
        wire += message.substr(at, end - at) + "\r";
    }
    return wire + "/EX\r";
}
