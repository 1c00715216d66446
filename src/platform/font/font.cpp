#include "platform/font/font.h"
#include "platform/font/font_qt.h"
#include "util/bounded_copy.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace {

std::map<HFONT, QFont>& Fonts() {
    static std::map<HFONT, QFont> fonts;
    return fonts;
}

// Handles count up and wrap, skipping 0 and those still in use.
HFONT NextHandle() {
    static HFONT last = 0;
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        last = static_cast<HFONT>(last == 0xFFFF ? 1 : last + 1);
        if (!Fonts().count(last))
            return last;
    }
    return 0;
}

int PixelSizeOf(const QFont& font) {
    if (font.pixelSize() > 0)
        return font.pixelSize();
    if (font.pointSizeF() > 0)
        return static_cast<int>(std::lround(font.pointSizeF() * 96.0 / 72.0));
    return QFontInfo(font).pixelSize();
}

// An installed face for Latin text that Qt confirms as fixed-pitch, in the
// size of like. A family the database calls fixed may be an alias that
// resolves to another face, so the face itself is asked.
std::optional<QFont> InstalledFixedFace(const QFont& like) {
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (!QFontDatabase::isFixedPitch(family))
            continue;
        QFont font = like;
        font.setFamily(family);
        const QFontInfo face(font);
        if (face.fixedPitch() && face.family() == family)
            return font;
    }
    return std::nullopt;
}

} // namespace

QFont FontFromLogFont(const LOGFONT& logFont) {
    QFont font = DefaultFixedFont();
    const std::string_view face = BoundedText(logFont.lfFaceName, sizeof logFont.lfFaceName);
    if (!face.empty())
        font.setFamily(QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size())));
    if (logFont.lfHeight != 0)
        font.setPixelSize(std::abs(static_cast<int>(logFont.lfHeight)));
    const int weight = logFont.lfWeight == 0 ? FW_NORMAL : logFont.lfWeight;
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    const bool fixed = (logFont.lfPitchAndFamily & 0x03) == FIXED_PITCH ||
                       (logFont.lfPitchAndFamily & 0xF0) == FF_MODERN;
    font.setFixedPitch(fixed);
    if (fixed)
        font.setStyleHint(QFont::TypeWriter);
    return font;
}

LOGFONT LogFontFromFont(const QFont& font) {
    LOGFONT logFont{};
    logFont.lfHeight = static_cast<std::int16_t>(-PixelSizeOf(font));
    logFont.lfWeight = static_cast<std::int16_t>(font.weight());
    logFont.lfItalic = font.italic() ? 1 : 0;
    logFont.lfUnderline = font.underline() ? 1 : 0;
    logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
    logFont.lfCharSet = ANSI_CHARSET;
    const bool fixed = font.fixedPitch() || QFontInfo(font).fixedPitch();
    logFont.lfPitchAndFamily = fixed ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_DONTCARE);
    const QByteArray face = font.family().toLatin1();
    BoundedCopy(logFont.lfFaceName, sizeof logFont.lfFaceName,
                std::string_view(face.constData(), static_cast<std::size_t>(face.size())));
    return logFont;
}

bool FontFromHandle(HFONT handle, QFont& font) {
    auto found = Fonts().find(handle);
    if (found == Fonts().end())
        return false;
    font = found->second;
    return true;
}

// TNC output is column-aligned text. The system's fixed font is not always
// fixed-pitch: with a desktop's fonts it can resolve to a face Qt measures as
// proportional (Noto Sans Mono), so another face is taken then. With no
// fixed-pitch face installed at all, the system's choice is the best there is.
QFont DefaultFixedFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(font).fixedPitch())
        return font;
    if (std::optional<QFont> fixed = InstalledFixedFace(font))
        return *fixed;
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

HFONT CreateFontIndirect(const LOGFONT* logFont) {
    if (!logFont)
        return 0;
    const HFONT handle = NextHandle();
    if (handle)
        Fonts()[handle] = FontFromLogFont(*logFont);
    return handle;
}

BOOL DeleteObject(HGDIOBJ object) {
    return Fonts().erase(object) ? TRUE : FALSE;
}
