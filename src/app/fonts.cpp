// The font of the log and the compose editor, chosen by the user, kept in
// the settings and applied at the next start.
#include "app/counted_box.h"
#include "app/main_window.h"
#include "platform/owl/win_api.h"
#include "settings/parmdata.h"
#include "upload/upload_globals.h"

namespace {

// The chooser's record keeps what it was given between uses in a run.
CHOOSEFONT cfTemp;

void FillChooser(HWND owner) {
    cfTemp = CHOOSEFONT{};
    cfTemp.lStructSize = sizeof cfTemp;
    cfTemp.hwndOwner = owner;
    cfTemp.lpLogFont = &tncparms.logfont;
    cfTemp.Flags = CF_SCREENFONTS | CF_FORCEFONTEXIST;
    cfTemp.nFontType = SCREEN_FONTTYPE;
}

} // namespace

void TMainWindow::Fonts(RTMessage) {
    {
        const CountedSubWindow counted;
        if (cfFontLoaded == 0)
            FillChooser(HWindow);
        // The chooser starts from the font in use, the saved one included.
        if (hfFont)
            cfTemp.Flags |= CF_INITTOLOGFONTSTRUCT;
        if (ChooseFont(&cfTemp) == TRUE) {
            if (hfFont)
                DeleteObject(hfFont);
            hfFont = CreateFontIndirect(&tncparms.logfont);
            cfFontLoaded = 1;
            tncparms.corvelparms.FontSaved = 1;
            SendMessage(Editor->HWindow, WM_SETFONT, hfFont, 0);
            if (hwndDownLoadEditor)
                SendMessage(hwndDownLoadEditor, WM_SETFONT, hfFont, 0);
        }
    }
    InvalidateRect(HWindow, nullptr, TRUE);
}
