#pragma once

#include <QSize>
#include <QWidget>

namespace toolkit {

// The game's window, fixed at the size of its layout on every screen. Whatever is made for one
// device pixel ratio is made again here when the window comes to a screen of another: its fixed
// size, the picture the canvas shows and the pictures blown up from their pixels.
class Window : public QWidget {
public:
    explicit Window(QSize twips);

protected:
    bool event(QEvent* event) override;

private:
    void followScreen();

    QSize size_;      // in window pixels, on every screen
    qreal ratio_ = 0; // what the window was last made for; none before it is shown
};

} // namespace toolkit
