#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace toolkit {

// In every colour group: a theme may give an inactive or a disabled window colours of its own.
void setColour(QWidget* widget, QPalette::ColorRole role, QColor colour);

// An opaque background of this colour, whatever the theme.
void fillBackground(QWidget* widget, QColor background);

} // namespace toolkit
