// Fonts: LOGFONT and QFont map both ways, handles carry fonts to windows in
// WM_SETFONT, and the chooser can be answered without a person.
#include "platform/font/font.h"
#include "platform/font/font_qt.h"
#include "platform/owl/owl.h"

#include <QPlainTextEdit>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Fields not passed in stay zero from lf{}. strncpy copies at most size-1 bytes, so the last zero
// stays and a long face name is still terminated.
LOGFONT MakeLogFont(std::int16_t height, std::int16_t weight, BYTE italic, BYTE pitch,
                    const char* face) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfPitchAndFamily = pitch;
    std::strncpy(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
    return lf;
}

TEST(Font, LogFontAndQFontRoundTrip) {
    struct Case {
        LOGFONT in;
        std::int16_t height; // as it comes back
        std::int16_t weight;
        int pixelSize; // of the QFont
    } cases[] = {
        {MakeLogFont(-12, 400, 0, FIXED_PITCH | FF_MODERN, "DejaVu Sans Mono"), -12, 400, 12},
        {MakeLogFont(-20, 700, 1, FIXED_PITCH | FF_MODERN, "DejaVu Sans Mono"), -20, 700, 20},
        {MakeLogFont(-9, 300, 1, VARIABLE_PITCH | FF_SWISS, "DejaVu Sans"), -9, 300, 9},
        {MakeLogFont(16, 0, 0, VARIABLE_PITCH, "DejaVu Serif"), -16, 400, 16}, // cell height
    };
    for (const Case& c : cases) {
        const QFont font = FontFromLogFont(c.in);
        EXPECT_EQ(font.family(), QString(c.in.lfFaceName));
        EXPECT_EQ(font.pixelSize(), c.pixelSize) << c.in.lfFaceName;
        EXPECT_EQ(font.italic(), c.in.lfItalic != 0);
        const LOGFONT out = LogFontFromFont(font);
        EXPECT_EQ(out.lfHeight, c.height) << c.in.lfFaceName;
        EXPECT_EQ(out.lfWeight, c.weight);
        EXPECT_EQ(out.lfItalic, c.in.lfItalic);
        EXPECT_STREQ(out.lfFaceName, c.in.lfFaceName);
        // Only the pitch bits are compared; the family bits may change in a round trip.
        EXPECT_EQ(out.lfPitchAndFamily & 0x03, c.in.lfPitchAndFamily & 0x03);
    }
}

TEST(Font, LongFaceNameIsCutToTheField) {
    QFont font;
    font.setFamily(QString(40, 'F'));
    const LOGFONT lf = LogFontFromFont(font);
    // A 40-character family is cut to the field size less one byte for the terminator.
    EXPECT_EQ(std::strlen(lf.lfFaceName), sizeof lf.lfFaceName - 1);
}

TEST(Font, HandlesCarryTheFontToAWindowUntilDeleted) {
    const LOGFONT lf = MakeLogFont(-15, 700, 0, FIXED_PITCH, "DejaVu Sans Mono");
    const HFONT font = CreateFontIndirect(&lf);
    ASSERT_NE(font, 0);
    // Each call makes a new handle even for an identical LOGFONT.
    const HFONT other = CreateFontIndirect(&lf);
    EXPECT_NE(other, font);

    TWindow main(nullptr, "Fonts");
    auto* edit = new TEdit(&main, 4084, nullptr, 0, 0, 0, 0, 0, TRUE);
    ASSERT_TRUE(main.Create());
    SendMessage(edit->HWindow, WM_SETFONT, font, 0);
    // Height -15 and weight 700 reach the widget as pixel size 15 and QFont::Bold.
    EXPECT_EQ(edit->Widget()->font().pixelSize(), 15);
    EXPECT_EQ(edit->Widget()->font().weight(), QFont::Bold);

    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(font)) << "a handle is freed once";
    // WM_SETFONT with a deleted handle leaves the widget's font as it was.
    SendMessage(edit->HWindow, WM_SETFONT, font, 0);
    EXPECT_EQ(edit->Widget()->font().pixelSize(), 15) << "a dead handle changes nothing";
    DeleteObject(other);
}

TEST(Font, ChooserHandlerEditsTheRecordInPlace) {
    LOGFONT logfont = MakeLogFont(-12, 400, 0, FIXED_PITCH, "DejaVu Sans Mono");
    LOGFONT seen{};
    // The handler gets the CHOOSEFONT and writes through lpLogFont, so the caller's own record
    // changes. seen shows the handler was shown the caller's values, -12, before the change.
    SetChooseFontHandler([&](CHOOSEFONT& cf) {
        seen = *cf.lpLogFont;
        cf.lpLogFont->lfHeight = -18;
        return TRUE;
    });
    CHOOSEFONT cf;
    cf.lStructSize = 46;
    cf.lpLogFont = &logfont;
    cf.Flags = CF_SCREENFONTS | CF_FORCEFONTEXIST | CF_INITTOLOGFONTSTRUCT;
    cf.nFontType = SCREEN_FONTTYPE;
    EXPECT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(seen.lfHeight, -12);
    EXPECT_EQ(logfont.lfHeight, -18);

    SetChooseFontHandler([](CHOOSEFONT&) { return FALSE; });
    // A handler that returns FALSE makes ChooseFont return FALSE, and the record keeps the last
    // accepted height.
    EXPECT_FALSE(ChooseFont(&cf)) << "Cancel";
    EXPECT_EQ(logfont.lfHeight, -18);
    // The handler is cleared so it does not stay in place after this test.
    SetChooseFontHandler({});
}

} // namespace
