#pragma once
// The Mailbox dialog ("MAILBOXDLG"): the maildrop's three texts and six
// switches. It has no number, so OK never stays open.
#include "dialogs/parameter_dlg.h"

class TMailboxDlg : public TParameterDlg {
public:
    TMailboxDlg(TWindow* AParent, LPCSTR AName);
};
