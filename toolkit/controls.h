#pragma once

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <functional>

// The window's controls, each placed and sized in twips and carrying its name as its objectName.
namespace toolkit {

// A push button whose caption is always readable in full: a caption wider than the button
// is wrapped over several lines inside it, never clipped.
class PushButton : public QPushButton {
public:
    // An assistive client's press (a screen reader's Press action) comes to the button as an
    // event of this type, as a click or a key does, so that whatever holds the player's input
    // away from the window holds it too.
    static const QEvent::Type AssistivePress;

    PushButton(QWidget* window, const QString& name, const QRect& twips, const QString& caption,
               std::function<void()> onClick);

    // What a screen reader tells of the button besides its caption; made only when asked for.
    void describeWith(std::function<QString()> description);
    QString description() const;
    // The assistive client's press. A hidden button takes none, as it takes no click or key.
    void press();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<QString()> description_;
};

// A borderless box showing one picture at its own size on a background colour that shows
// through the picture's transparent pixels.
class PictureBox : public QLabel {
public:
    PictureBox(QWidget* window, const QString& name, const QRect& twips, const QString& picture,
               QColor background);

    // Shows the picture blown up to this device pixel ratio.
    void showAtRatio(qreal ratio);

    int left() const { return leftTwips_; }
    void setLeft(int twips) { moveInTwips(twips, topTwips_); }
    // Whether the picture moved on screen: a move of less than a pixel may not show.
    bool moveInTwips(int leftTwips, int topTwips);

private:
    QImage picture_;
    int leftTwips_;
    int topTwips_;
};

// A right-aligned text in textColor() on an opaque background. A text too long for the label widens
// it to the left, keeping its right edge, but never past `leftmostTwips`; one too long even for
// that has its letters set closer together, so that it is always shown whole.
class Label : public QLabel {
public:
    // The text is in the first of `faces` the system has, `pixels` high.
    Label(QWidget* window, const QString& name, const QRect& twips, int leftmostTwips,
          const QString& caption, const QStringList& faces, int pixels, QColor background);

    // Shows the text, widening the label as needed; a plain setText would not.
    void setCaption(const QString& caption);

private:
    QRect layout_;
    int leftmost_;
    QFont face_;
};

} // namespace toolkit
