/*
 * Asks the user for a file path and returns it in a caller's fixed-size char buffer.
 * TFileDialog::Execute builds a FileDialogCall from the buffer, the parent and the caption.
 * AskFileName then runs the installed handler, or Qt's dialog when none is set, and Fits checks
 * that the path and its terminator fit before BoundedCopy writes it. The handler is one
 * function-local static that every call shares, and SetFileDialogHandler swaps it.
 */
#include "platform/owl/file_dialog.h"
#include "platform/owl/widget_text.h"
#include "util/bounded_copy.h"

#include <QDir>
#include <QFileDialog>
#include <QWidget>

namespace {

FileDialogHandler& Handler() {
    static FileDialogHandler handler;
    return handler;
}

// Buffer text with * or ? becomes a name filter, such as "*.txt"; any other non-empty text is
// preselected as the file name.
bool IsPattern(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

bool RunQtDialog(const FileDialogCall& call, std::string& path) {
    QWidget* owner = WidgetFromHandle(call.owner);
    QFileDialog dialog(owner ? owner->window() : nullptr);
    dialog.setAcceptMode(call.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(call.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The owner asks before replacing a file, in its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!call.title.empty())
        dialog.setWindowTitle(FromBytes(call.title));
    if (IsPattern(call.initial))
        dialog.setNameFilter(FromBytes(call.initial));
    else if (!call.initial.empty())
        dialog.selectFile(FromBytes(call.initial));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // encodeName gives the path in the local file-name encoding, the same bytes QFile::decodeName
    // reads back.
    path = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
    return true;
}

} // namespace

bool AskFileName(const FileDialogCall& call, std::string& path) {
    // An empty std::function tests false, so an empty handler falls back to Qt's dialog.
    return Handler() ? Handler()(call, path) : RunQtDialog(call, path);
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    // The old handler is moved out before the new one is stored, so the caller gets it back
    // intact.
    FileDialogHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

TFileDialog::TFileDialog(TWindow* parent, int kind, LPSTR filePath, int size, TModule* module)
    : TDialog(parent, "FILEDIALOG", module), kind_(kind), filePath_(filePath), size_(size) {}

int TFileDialog::Execute() {
    IsModal = TRUE;
    const std::string initial = filePath_ ? std::string(filePath_) : std::string();
    std::string path;
    const HWND owner = Parent ? Parent->HWindow : nullptr;
    // A refused Fits counts as Cancel, and the buffer stays as it was.
    if (!AskFileName({owner, kind_ == SD_FILESAVE, initial, Title}, path) || !Fits(path))
        return IDCANCEL;
    BoundedCopy(filePath_, size_, path);
    return IDOK;
}

// A path cut to the buffer would name another file: prefer the shorter
// name relative to the current folder, else refuse.
bool TFileDialog::Fits(std::string& path) {
    // size_ includes the terminator: with size 80, paths up to 79 bytes fit.
    if (static_cast<int>(path.size()) < size_)
        return true;
    const std::string relative =
        QFile::encodeName(QDir::current().relativeFilePath(QFile::decodeName(path.c_str())))
            .toStdString();
    if (static_cast<int>(relative.size()) < size_) {
        path = relative;
        return true;
    }
    const std::string text = "The file name is too long (at most " + std::to_string(size_ - 1) +
                             " characters):\n" + path;
    MessageBox(Parent ? Parent->HWindow : nullptr, text.c_str(), "File Name",
               MB_OK | MB_ICONEXCLAMATION);
    return false;
}
