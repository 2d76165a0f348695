#pragma once

#include <QPoint>
#include <QRect>
#include <cmath>

// The game measures everything in twips, 1/1440 inch: 15 twips to a pixel at 96 dpi.
namespace toolkit {

inline constexpr int kTwipsPerPixel = 15;

inline int toPixels(int twips) {
    return static_cast<int>(std::lround(twips / double(kTwipsPerPixel)));
}

inline QRect toPixels(const QRect& twips) {
    return {toPixels(twips.left()), toPixels(twips.top()), toPixels(twips.width()),
            toPixels(twips.height())};
}

} // namespace toolkit
