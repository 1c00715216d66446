#pragma once
// TFileDialog: the file-open and file-save dialogs (Qt's file dialog), run
// modal through the application's ExecDialog. The caller's buffer holds a
// pattern ("*.txt") or a file name on the way in and the chosen path on the
// way out.
#include "platform/owl/dialog.h"
#include <functional>
#include <string>

constexpr int SD_FILEOPEN = 32512;
constexpr int SD_FILESAVE = 32513;
constexpr int MAXPATH = 80;

class TFileDialog : public TDialog {
public:
    // kind is SD_FILEOPEN or SD_FILESAVE; size is the room in filePath. The
    // caption (SetCaption) titles the dialog.
    TFileDialog(TWindow* parent, int kind, LPSTR filePath, int size = MAXPATH,
                TModule* module = nullptr);

    // IDOK with the path in the buffer, or IDCANCEL. A chosen path that does
    // not fit the buffer is said in a message box and counts as Cancel.
    int Execute() override;
    BOOL Create() override { return FALSE; } // only modal

private:
    bool Fits(std::string& path);
    int kind_;
    LPSTR filePath_;
    int size_;
};

struct FileDialogCall {
    HWND owner;
    bool save;           // SD_FILESAVE
    std::string initial; // the buffer's text on the way in
    std::string title;   // the dialog's caption; Qt's own ("Save As") when empty
};
// Returns true and the chosen path, or false for Cancel.
using FileDialogHandler = std::function<bool(const FileDialogCall& call, std::string& path)>;
// Replaces the real dialog (tests); an empty function puts it back. Returns
// the handler that was in place.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
// Asks for a path the way TFileDialog does, without a buffer limit.
bool AskFileName(const FileDialogCall& call, std::string& path);
