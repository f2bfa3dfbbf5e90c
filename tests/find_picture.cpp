// find-picture SCREEN PICTURE [SHADE]: where PICTURE appears, pixel for pixel, in SCREEN
// (two image files), each colour channel of a pixel at most SHADE apart (0 unless given).
// Prints "X,Y" of its top-left corner and exits 0, or exits 1 when it appears nowhere; 2
// when either file cannot be read.

#include <QImage>

#include <cstdio>
#include <cstdlib>

namespace {

bool sameColour(QRgb a, QRgb b, int shade)
{
    return std::abs(qRed(a) - qRed(b)) <= shade && std::abs(qGreen(a) - qGreen(b)) <= shade
        && std::abs(qBlue(a) - qBlue(b)) <= shade;
}

bool appearsAt(const QImage& screen, const QImage& picture, int x, int y, int shade)
{
    for (int row = 0; row < picture.height(); ++row) {
        const QRgb* on = reinterpret_cast<const QRgb*>(screen.constScanLine(y + row)) + x;
        const QRgb* wanted = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        for (int column = 0; column < picture.width(); ++column)
            if (on[column] != wanted[column] && !sameColour(on[column], wanted[column], shade))
                return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 4) {
        std::fputs("usage: find-picture SCREEN PICTURE [SHADE]\n", stderr);
        return 2;
    }
    const int shade = argc == 4 ? std::atoi(argv[3]) : 0;
    // Both without alpha, so that an opaque screen and picture compare by colour alone.
    const QImage screen = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (screen.isNull() || picture.isNull()) {
        std::fprintf(stderr, "find-picture: cannot read %s\n", screen.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    for (int y = 0; y + picture.height() <= screen.height(); ++y)
        for (int x = 0; x + picture.width() <= screen.width(); ++x)
            if (appearsAt(screen, picture, x, y, shade)) {
                std::printf("%d,%d\n", x, y);
                return 0;
            }
    return 1;
}
