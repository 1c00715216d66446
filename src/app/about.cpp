/*
 * Shows the About dialog modally, counted as a sub-window while it is open.
 */
#include "app/about.h"

#include "app/counted_box.h"
#include "platform/owl/application.h"
#include "platform/owl/dialog.h"

void AboutVer(TWindow* parent) {
    const CountedSubWindow counted;
    GetApplicationObject()->ExecDialog(new TDialog(parent, 900));
}
