#pragma once
// What the upload benchmarks do to the program as a user would: the compose
// window's Connect/Upload dialog and its buttons, and the receive log.
#include <string>

class QWidget;

// The Connect/Upload dialog while it is up; null otherwise.
QWidget* ConnectUploadDialog();
// Clicks the dialog's button of that object name ("upload", "abort"...).
void ClickInConnectUpload(const char* button);
// The receive log's text, as the TNC sent it.
std::string ReceiveLogText();
// What the TNC should receive for a message of CR LF lines: each line and a
// CR, then "/EX\r".
std::string UploadWireOf(const std::string& message);
