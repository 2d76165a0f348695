/*
 * Changes one role in a copy of the widget's palette, then sets it back whole.
 */
#include "widgetcolours.h"

#include <QWidget>

namespace toolkit {

void setColour(QWidget* widget, QPalette::ColorRole role, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void fillBackground(QWidget* widget, QColor background) {
    setColour(widget, QPalette::Window, background);
    // Without this, Qt leaves a child widget's background unpainted.
    widget->setAutoFillBackground(true);
}

} // namespace toolkit
