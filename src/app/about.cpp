#include "app/about.h"

#include "app/globals.h"
#include "platform/owl/application.h"
#include "platform/owl/dialog.h"

void AboutVer(TWindow* parent) {
    ++numSubWindowsOpen;
    GetApplicationObject()->ExecDialog(new TDialog(parent, 900));
    --numSubWindowsOpen;
}
