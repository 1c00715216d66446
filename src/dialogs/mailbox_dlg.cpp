/*
 * Gives the Mailbox dialog its rows for the shared parameter-dialog base: three texts of
 * tncparms.mailbox (the maildrop prompt and the two message texts) and six switches, each with the
 * TNC word it is sent under.
 */
#include "dialogs/mailbox_dlg.h"

#include "settings/parmdata.h"

namespace {
constexpr TextParameter Texts[] = {
    {467, "MDprompt:", tncparms.mailbox.Mdprompt, 80, "Mdprompt"},
    {465, "CText:", tncparms.mailbox.Ctext, 120, "Ctext"},
    {466, "MText:", tncparms.mailbox.Mtext, 120, "Mtext"},
};
// Mdmon is the monitor options' switch: both dialogs show and set the same one.
constexpr SwitchParameter Switches[] = {
    {461, "C&msg", &tncparms.mailbox.Cmsg, "Cmsg"},
    {462, "Mm&sg", &tncparms.mailbox.Mmsg, "Mmsg"},
    {463, "Mail&drop", &tncparms.mailbox.Maildrop, "Maildrop"},
    {464, "&Kilonfwd", &tncparms.mailbox.Kilonfwd, "Kilonfwd"},
    {468, "Mdmo&n", &tncparms.monitorparms.Mdmon, "Mdmon"},
    {469, "&3rdparty", &tncparms.mailbox.Thirdparty, "3rdparty"},
};
// Numbers are left out of the designated initialiser, so this table has no number rows.
constexpr ParameterTable MailboxTable{.switches = Switches, .texts = Texts};
} // namespace

TMailboxDlg::TMailboxDlg(TWindow* AParent, LPCSTR AName)
    : TParameterDlg(AParent, AName, MailboxTable) {}
