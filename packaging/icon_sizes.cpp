// Writes the program's icon in the sizes a desktop's icon theme looks for:
// icon_sizes ICON NAME FOLDER SIZE... makes FOLDER/SIZExSIZE/apps/NAME.png.
// The icon is pixel art: whole-number enlargements keep its pixels sharp,
// other sizes are smoothed.
#include <QDir>
#include <QImage>
#include <cstdio>
#include <cstdlib>

namespace {

QImage Resized(const QImage& icon, int size) {
    const bool wholeMultiple = size >= icon.width() && size % icon.width() == 0;
    return icon.scaled(size, size, Qt::IgnoreAspectRatio,
                       wholeMultiple ? Qt::FastTransformation : Qt::SmoothTransformation);
}

bool WriteSize(const QImage& icon, const QString& name, const QString& folder, int size) {
    const QString side = QString::number(size);
    const QString dir = folder + "/" + side + "x" + side + "/apps";
    const QString file = dir + "/" + name + ".png";
    if (QDir().mkpath(dir) && Resized(icon, size).save(file, "PNG"))
        return true;
    std::fprintf(stderr, "icon_sizes: cannot write %s\n", qPrintable(file));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: icon_sizes ICON NAME FOLDER SIZE...\n");
        return EXIT_FAILURE;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "icon_sizes: cannot read %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    for (int i = 4; i < argc; ++i)
        if (!WriteSize(icon, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                       std::atoi(argv[i])))
            return EXIT_FAILURE;
    return EXIT_SUCCESS;
}
