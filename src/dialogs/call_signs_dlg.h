#pragma once
// The Call Signs dialog: the four station identities the TNC holds. OK
// checks each, and stores and sends those that changed.
#include "platform/owl/dialog.h"
#include "platform/owl/edit.h"

class TCALLSIGNSDlg : public TDialog {
public:
    TCALLSIGNSDlg(TWindow* AParent, LPCSTR AName);
    ~TCALLSIGNSDlg() override;

    TEdit* Edit_MYCALL;
    TEdit* Edit_MYMAIL;
    TEdit* Edit_MYALIAS;
    TEdit* Edit_HOMEBBS;
    // The texts as read on OK; the call sign check normalises them in place.
    char MyCall[30];
    char MyMail[30];
    char MyAlias[30];
    char HomeBBS[30];

    void SetupWindow() override;
    void Ok(RTMessage msg) override;
    // 1 when all four are valid; 0 at the first invalid one, after those
    // before it that changed have been stored and sent.
    int CheckChanges();
};
