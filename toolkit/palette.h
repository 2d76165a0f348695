#pragma once

#include <QColor>

namespace toolkit {

// Entry `index` (0 to 15) of the classic 16-colour palette.
QColor paletteColor(int index);

// The colour of the text the toolkit draws on the game's own backgrounds, the label's and the
// canvas's: black, palette colour 0. Those backgrounds keep their colours under every desktop
// theme, so their text keeps its colour too; a dark theme's light text would not show on them.
QColor textColor();

} // namespace toolkit
