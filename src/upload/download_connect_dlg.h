#pragma once
// The Connect/Upload dialog: connects the TNC to a station from the list of
// connect strings, uploads the compose window's text, or aborts.
#include "platform/owl/combo_box.h"
#include "platform/owl/dialog.h"
#include "upload/line_upload.h"
#include <memory>

class TDownloadConnectDlg : public TDialog {
public:
    TDownloadConnectDlg(TWindow* AParent, LPCSTR AName);
    ~TDownloadConnectDlg() override;

    TComboBox* CBComboConnect;

    void SetupWindow() override;
    BOOL CanClose() override;
    void IDDownloadConnect(RTMessage msg);
    void IDDownload(RTMessage msg);
    void IDAbort(RTMessage msg);
    // The upload's pace: each tick queues what the port has room for.
    void WMTimer(RTMessage msg);
    // Starts the upload of the compose text; it goes on at each tick.
    virtual void LinebyLine();

    bool Respond(const TResponseKey& key, RTMessage msg) override;

private:
    bool InList(const char* call);
    void Remember(const char* call);
    void Continue();
    void StopUpload();

    std::unique_ptr<LineUpload> upload_; // while an upload is going
};
