// The log's font with none chosen: a face Qt confirms as fixed-pitch, on any
// machine. This process sees the machine's fonts with "monospace" made a
// proportional face (before Qt starts), so that the system's fixed font is
// not fixed-pitch whichever fonts are installed, as with some desktops.
#include "platform/font/font_qt.h"
#include "platform/owl/owl.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const bool proportionalMonospace =
    setenv("FONTCONFIG_FILE", FONT_TEST_DIR "/proportional_monospace.conf", 1) == 0;

// Whether this machine has any face for Latin text that Qt measures as
// fixed-pitch (every Debian has one: fontconfig needs a font package).
bool FixedPitchFaceInstalled() {
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        const QFontInfo face{QFont(family)};
        if (face.family() == family && face.fixedPitch())
            return true;
    }
    return false;
}

TEST(DefaultFont, IsAFaceQtConfirmsAsFixedPitch) {
    ASSERT_TRUE(proportionalMonospace);
    const bool installed = FixedPitchFaceInstalled();

    TWindow main(nullptr, "Fonts");
    auto* log = new TEdit(&main, 4084, nullptr, 0, 0, 0, 0, 0, TRUE);
    ASSERT_TRUE(main.Create());
    const QFontInfo shown(log->Widget()->font());
    EXPECT_EQ(shown.fixedPitch(), installed) << shown.family().toStdString();
    EXPECT_EQ(QFontInfo(DefaultFixedFont()).fixedPitch(), installed);
}

} // namespace
