#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

namespace toolkit {

// The game's window: a single fixed border with a close box only, at the size of its layout on
// every screen. Whatever is made for one device pixel ratio is made again when the window comes to
// a screen of another: its own fixed size here, and what each ScreenFollower among its controls
// shows.
class Window : public QWidget {
public:
    // The icon is a picture compiled into the game.
    Window(QSize twips, const QString& title, const QString& iconPicture);

    // Text in the desktop's face for Latin letters and in `otherScripts` for the rest, rather than
    // in whichever face the system falls back on first; `pixels` high, whatever the desktop's
    // font size.
    void setTextFace(const QString& otherScripts, int pixels);

protected:
    bool event(QEvent* event) override;

private:
    void followScreen();

    QSize size_;      // in window pixels, on every screen
    qreal ratio_ = 0; // what the window was last made for; none before it is shown
};

} // namespace toolkit
