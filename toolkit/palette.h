#pragma once

#include <QColor>

namespace toolkit {

// Entry `index` (0 to 15) of the classic 16-colour palette.
QColor paletteColor(int index);

} // namespace toolkit
