#pragma once

#include <QColor>

namespace toolkit {

// Entry `index` (0 to 15) of the classic 16-colour palette.
QColor paletteColor(int index);

// Black, palette colour 0: the text on the game's own backgrounds, the label's and the canvas's.
// They keep their colours under every theme, so their text does too; a dark theme's would not show.
QColor textColor();

} // namespace toolkit
