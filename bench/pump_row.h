#pragma once

// The row of buttons the floors show as the game does: the five pumps, their captions wrapped
// as the game's are, under a START that hides itself when clicked.
#include "layout.h"

#include <QPushButton>
#include <QString>
#include <QWidget>

inline void place(QWidget* control, layout::Box box) {
    control->setGeometry(box.left, box.top, box.width, box.height);
}

// Returns START, for the floor to start its game by.
inline QPushButton* addPumpsUnderStart(QWidget* window) {
    const QString pumps[] = {QStringLiteral("空気入\nれ１"), QStringLiteral("空気入\nれ２"),
                             QStringLiteral("空気入\nれ３"), QStringLiteral("空気入\nれ４"),
                             QStringLiteral("空気入\nれ５")};
    for (int k = 0; k < 5; ++k)
        place(new QPushButton(pumps[k], window), layout::kPumps[k]);
    auto* start = new QPushButton(QStringLiteral("START"), window);
    place(start, layout::kStart);
    QObject::connect(start, &QPushButton::clicked, start, &QWidget::hide);
    return start;
}
