/*
 * Asks for a font on behalf of a CHOOSEFONT request, either through a handler set with
 * SetChooseFontHandler or, when none is set, through Qt's font dialog. The dialog starts from the
 * caller's LOGFONT only when CF_INITTOLOGFONTSTRUCT is given; otherwise it starts from the default
 * fixed font. On OK it writes the chosen font back into that LOGFONT.
 */
#include "platform/font/font.h"
#include "platform/font/font_qt.h"

#include <QFontDialog>
#include <QWidget>

namespace {

ChooseFontHandler& Handler() {
    static ChooseFontHandler handler;
    return handler;
}

BOOL RunFontDialog(CHOOSEFONT& cf) {
    const QFont initial = (cf.Flags & CF_INITTOLOGFONTSTRUCT) && cf.lpLogFont
                              ? FontFromLogFont(*cf.lpLogFont)
                              : DefaultFixedFont();
    QWidget* owner = WidgetFromHandle(cf.hwndOwner);
    bool ok = false;
    const QFont chosen =
        QFontDialog::getFont(&ok, initial, owner ? owner->window() : nullptr, "Font");
    if (!ok)
        return FALSE;
    if (cf.lpLogFont)
        *cf.lpLogFont = LogFontFromFont(chosen);
    // The size is in tenths of a point, cut down rather than rounded: 10.5 pt gives 105.
    cf.iPointSize = static_cast<int>(chosen.pointSizeF() * 10);
    return TRUE;
}

} // namespace

BOOL ChooseFont(CHOOSEFONT* chooseFont) {
    // A null request or LOGFONT is refused before either the handler or the dialog runs.
    if (!chooseFont || !chooseFont->lpLogFont)
        return FALSE;
    return Handler() ? Handler()(*chooseFont) : RunFontDialog(*chooseFont);
}

ChooseFontHandler SetChooseFontHandler(ChooseFontHandler handler) {
    // The old handler is returned so that a caller can put it back; setting an empty one brings
    // the dialog back.
    ChooseFontHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}
