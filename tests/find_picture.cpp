// find-picture [--within LEVELS] SCREEN PICTURE: where PICTURE appears, pixel for pixel,
// in SCREEN (two image files). Prints "X,Y" of its top-left corner and exits 0, or exits
// 1 when it appears nowhere; 2 when either file cannot be read. With --within, a pixel
// matches whose every colour differs by at most LEVELS (of 255): the type's edges, drawn
// a shade apart on a real screen.

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int within = 0;

bool matches(QRgb on, QRgb wanted)
{
    if (on == wanted)
        return true;
    return std::abs(qRed(on) - qRed(wanted)) <= within && std::abs(qGreen(on) - qGreen(wanted)) <= within
        && std::abs(qBlue(on) - qBlue(wanted)) <= within;
}

bool appearsAt(const QImage& screen, const QImage& picture, int x, int y)
{
    for (int row = 0; row < picture.height(); ++row) {
        const QRgb* on = reinterpret_cast<const QRgb*>(screen.constScanLine(y + row)) + x;
        const QRgb* wanted = reinterpret_cast<const QRgb*>(picture.constScanLine(row));
        for (int column = 0; column < picture.width(); ++column)
            if (!matches(on[column], wanted[column]))
                return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 5 && std::strcmp(argv[1], "--within") == 0) {
        within = std::atoi(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc != 3) {
        std::fputs("usage: find-picture [--within LEVELS] SCREEN PICTURE\n", stderr);
        return 2;
    }
    // Both without alpha, so that an opaque screen and picture compare by colour alone.
    const QImage screen = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    if (screen.isNull() || picture.isNull()) {
        std::fprintf(stderr, "find-picture: cannot read %s\n", screen.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    for (int y = 0; y + picture.height() <= screen.height(); ++y)
        for (int x = 0; x + picture.width() <= screen.width(); ++x)
            if (appearsAt(screen, picture, x, y)) {
                std::printf("%d,%d\n", x, y);
                return 0;
            }
    return 1;
}
