#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

namespace toolkit {

// The game's window: a fixed single border with only a close box, the layout's size on every
// screen. On a screen of another device pixel ratio it fixes its size again and tells each
// ScreenFollower among its controls.
class Window : public QWidget {
public:
    // The icon is a picture compiled into the game.
    Window(QSize twips, const QString& title, const QString& iconPicture);

    // Latin text in the desktop's face, the rest in `otherScripts` rather than in the system's
    // first fallback; `pixels` high, whatever the desktop's font size.
    void setTextFace(const QString& otherScripts, int pixels);

protected:
    bool event(QEvent* event) override;

private:
    void followScreen();

    QSize size_;      // in window pixels, on every screen
    qreal ratio_ = 0; // what the window was last made for; none before it is shown
};

} // namespace toolkit
