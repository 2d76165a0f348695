#pragma once

// The row of buttons the floors show as the game does: the five pumps, their captions wrapped
// as the game's are, under a START that hides itself when clicked.
#include <QPushButton>
#include <QString>
#include <QWidget>

// Returns START, for the floor to start its game by.
inline QPushButton* addPumpsUnderStart(QWidget* window) {
    const QString pumps[] = {QStringLiteral("空気入\nれ１"), QStringLiteral("空気入\nれ２"),
                             QStringLiteral("空気入\nれ３"), QStringLiteral("空気入\nれ４"),
                             QStringLiteral("空気入\nれ５")};
    const int pumpsLeft[] = {33, 87, 140, 193, 247};
    for (int k = 0; k < 5; ++k)
        (new QPushButton(pumps[k], window))->setGeometry(pumpsLeft[k], 216, 40, 57);
    auto* start = new QPushButton(QStringLiteral("START"), window);
    start->setGeometry(32, 216, 273, 57);
    QObject::connect(start, &QPushButton::clicked, start, &QWidget::hide);
    return start;
}
