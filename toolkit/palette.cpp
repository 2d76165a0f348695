/*
 * Looks colours up by index in a fixed table of sixteen opaque entries.
 */
#include "palette.h"

#include <array>

namespace toolkit {

namespace {

constexpr std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
    qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
    qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
};

} // namespace

QColor paletteColor(int index) {
    // at() throws std::out_of_range past 15; a negative index, converted to an unsigned one,
    // throws too.
    return QColor(kPalette.at(index));
}

QColor textColor() {
    return paletteColor(0);
}

} // namespace toolkit
