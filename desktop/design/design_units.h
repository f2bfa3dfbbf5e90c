#pragma once

#include "engine/controls.h"

#include <QColor>

#include <cmath>

// A length of the design, grown `scale` times, in whole pixels.
inline int scaled(int length, double scale)
{
    return static_cast<int>(std::lround(length * scale));
}

// The engine's 0xRRGGBB as Qt's colour.
inline QColor toQColor(ui::Colour colour)
{
    return QColor(QRgb(colour));
}
