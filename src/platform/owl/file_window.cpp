/*
 * Binds an edit window to one file: it reads the file's bytes into Editor, writes Editor's bytes
 * back, and adds the New, Open, Save and Save As commands. FileName and IsNewFile are the shared
 * state. SetFileName keeps the caption in step with FileName, and IsNewFile decides whether Save
 * writes to FileName or goes through SaveAs. Commands that replace or close the text call CanClear
 * first, and failed reads and writes are reported through Complain.
 */
#include "platform/owl/file_window.h"
#include "platform/owl/file_dialog.h"

#include <QFile>
#include <QSaveFile>

namespace {

QString PathOf(const std::string& name) {
    return QFile::decodeName(name.c_str());
}

} // namespace

TFileWindow::TFileWindow(TWindow* parent, LPCSTR title, LPCSTR fileName, TModule* module)
    : TEditWindow(parent, title, module), FileName(fileName ? fileName : ""),
      IsNewFile(FileName.empty() ? TRUE : FALSE) {}

void TFileWindow::SetupWindow() {
    TEditWindow::SetupWindow();
    // SetFileName changes the caption only once HWindow exists, so the name given to the
    // constructor is shown here.
    SetFileName(FileName.c_str());
    if (!FileName.empty() && !Read()) {
        SetFileName(nullptr);
        IsNewFile = TRUE;
    }
}

void TFileWindow::SetFileName(LPCSTR fileName) {
    FileName = fileName ? fileName : "";
    const std::string caption = Title + " - " + (FileName.empty() ? "Untitled" : FileName);
    if (HWindow)
        SetTextBytes(caption);
}

BOOL TFileWindow::CanClear() {
    if (!Editor || !Editor->IsModified())
        return TRUE;
    const std::string text = "The text in " + (FileName.empty() ? "Untitled" : FileName) +
                             " has changed.\n\nSave the changes?";
    // Any answer other than Yes or No, Cancel included, stops the close or replace. Yes goes on
    // only if Save succeeds.
    switch (MessageBox(HWindow, text.c_str(), Title.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES:
        return Save();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL TFileWindow::CanClose() {
    return CanClear() && TEditWindow::CanClose() ? TRUE : FALSE;
}

BOOL TFileWindow::Read() {
    return ReadFrom(FileName) ? TRUE : FALSE;
}

BOOL TFileWindow::Save() {
    return IsNewFile ? SaveAs() : Write();
}

BOOL TFileWindow::Write() {
    return WriteTo(FileName) ? TRUE : FALSE;
}

BOOL TFileWindow::SaveAs() {
    std::string path;
    // The dialog opens on the current name, and an empty path counts as Cancel.
    if (!AskFileName({HWindow, true, FileName, {}}, path) || path.empty())
        return FALSE;
    // The Qt dialog is told not to confirm overwriting, so this is the only question before a file
    // is replaced.
    if (QFile::exists(PathOf(path))) {
        const std::string text = path + " already exists.\nReplace it?";
        if (MessageBox(HWindow, text.c_str(), Title.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
    }
    if (!WriteTo(path))
        return FALSE;
    SetFileName(path.c_str());
    IsNewFile = FALSE;
    return TRUE;
}

bool TFileWindow::ReadFrom(const std::string& path) {
    QFile file(PathOf(path));
    if (!file.open(QIODevice::ReadOnly)) {
        Complain("Cannot read " + path + ": " + file.errorString().toStdString());
        return false;
    }
    const std::size_t capacity = Editor ? Editor->Capacity() : 0;
    // A capacity of 0 means the editor sets no limit, and kFileReadLimit (1,048,576 bytes)
    // applies. The size is checked before readAll, so a file that is too large is never loaded.
    const long limit = capacity > 0 ? static_cast<long>(capacity) : kFileReadLimit;
    if (file.size() > limit) {
        Complain("Cannot read " + path + ": it is larger than " + std::to_string(limit) +
                 " bytes.");
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (Editor) {
        Editor->SetTextBytes(std::string_view(bytes.constData(), bytes.size()));
        // Freshly loaded text counts as unchanged, so CanClear does not offer to save it.
        Editor->ClearModify();
    }
    return true;
}

bool TFileWindow::WriteTo(const std::string& path) {
    const std::string text = Editor ? Editor->GetTextBytes() : std::string();
    // QSaveFile writes to a temporary file and replaces the target only at commit, so a failed or
    // short write leaves the old file as it was.
    QSaveFile file(PathOf(path));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        Complain("Cannot save " + path + ": " + file.errorString().toStdString());
        return false;
    }
    if (Editor)
        Editor->ClearModify();
    return true;
}

void TFileWindow::Complain(const std::string& text) {
    MessageBox(HWindow, text.c_str(), "File Error", MB_OK | MB_ICONEXCLAMATION);
}

bool TFileWindow::Respond(const TResponseKey& key, RTMessage msg) {
    static const TResponseTable<TFileWindow> table{
        {CommandKey(CM_FILENEW), &TFileWindow::CMFileNew},
        {CommandKey(CM_FILEOPEN), &TFileWindow::CMFileOpen},
        {CommandKey(CM_FILESAVE), &TFileWindow::CMFileSave},
        {CommandKey(CM_FILESAVEAS), &TFileWindow::CMFileSaveAs},
    };
    return table.Dispatch(*this, key, msg) || TEditWindow::Respond(key, msg);
}

void TFileWindow::CMFileNew(RTMessage) {
    if (!CanClear() || !Editor)
        return;
    Editor->Clear();
    Editor->ClearModify();
    IsNewFile = TRUE;
    SetFileName(nullptr);
}

void TFileWindow::CMFileOpen(RTMessage) {
    std::string path;
    if (!CanClear() || !AskFileName({HWindow, false, "", {}}, path) || path.empty())
        return;
    // A failed read leaves the editor text, the name and IsNewFile untouched, because ReadFrom
    // returns before SetTextBytes.
    if (ReadFrom(path)) {
        SetFileName(path.c_str());
        IsNewFile = FALSE;
    }
}

void TFileWindow::CMFileSave(RTMessage) {
    Save();
}

void TFileWindow::CMFileSaveAs(RTMessage) {
    SaveAs();
}
