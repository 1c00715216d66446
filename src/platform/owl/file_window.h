#pragma once
// TFileWindow: an edit window bound to a file, with New, Open, Save and
// Save As (menu commands CM_FILENEW, CM_FILEOPEN, CM_FILESAVE,
// CM_FILESAVEAS). A changed text is offered for saving before it is closed
// or replaced; Save As asks before replacing an existing file. The file holds
// the control's text byte for byte.
#include "platform/owl/edit_window.h"
#include <string>

// Files larger than this (or than the editor's capacity) are not loaded.
constexpr long kFileReadLimit = 1L << 20;

class TFileWindow : public TEditWindow {
public:
    // fileName may be null: an untitled text.
    TFileWindow(TWindow* parent, LPCSTR title, LPCSTR fileName, TModule* module = nullptr);

    std::string FileName; // empty while untitled
    BOOL IsNewFile;

    // The edit window's set-up, the caption, then the file is read; a file
    // that cannot be read is said in a box and the text starts untitled.
    void SetupWindow() override;
    BOOL CanClose() override;
    // Offers to save a changed text: TRUE to go on, FALSE when the user cancels.
    BOOL CanClear();
    BOOL Read();
    BOOL Save();
    BOOL SaveAs();
    BOOL Write();
    // Sets the name and the caption ("title - name", or "title - Untitled").
    void SetFileName(LPCSTR fileName);

    virtual void CMFileNew(RTMessage msg);
    virtual void CMFileOpen(RTMessage msg);
    virtual void CMFileSave(RTMessage msg);
    virtual void CMFileSaveAs(RTMessage msg);
    bool Respond(const TResponseKey& key, RTMessage msg) override;

private:
    bool ReadFrom(const std::string& path);
    bool WriteTo(const std::string& path);
    void Complain(const std::string& text);
};
