#pragma once

#include "screenfollower.h"

#include <QImage>
#include <QLabel>

namespace toolkit {

// A borderless box placed in twips, showing one picture at its own size on a background colour that
// shows through the picture's transparent pixels.
class PictureBox : public QLabel, public ScreenFollower {
public:
    PictureBox(QWidget* window, const QString& name, const QRect& twips, const QString& picture,
               QColor background);

    // Shows the picture blown up to this device pixel ratio.
    void showAtRatio(qreal ratio) override;

    int left() const { return leftTwips_; }
    void setLeft(int twips) { moveInTwips(twips, topTwips_); }
    // Whether the picture moved on screen: a move of less than a pixel may not show.
    bool moveInTwips(int leftTwips, int topTwips);

private:
    QImage picture_;
    int leftTwips_;
    int topTwips_;
};

} // namespace toolkit
