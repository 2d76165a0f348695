#include "controls.h"

#include "pictures.h"
#include "twips.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

void fillBackground(QWidget* widget, QColor background) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

PushButton::PushButton(QWidget* window, const QString& name, const QRect& twips,
                       const QString& caption, std::function<void()> onClick)
    : QPushButton(caption, window) {
    setObjectName(name);
    setGeometry(toPixels(twips));
    connect(this, &QPushButton::clicked, this, std::move(onClick));
}

void PushButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    QPainter p(this);
    style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
    const QRect textArea = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(textArea, Qt::AlignCenter | Qt::TextWrapAnywhere, text());
}

PictureBox::PictureBox(QWidget* window, const QString& name, const QRect& twips,
                       const QString& picture, QColor background)
    : QLabel(window), picture_(loadPicture(picture)), leftTwips_(twips.left()),
      topTwips_(twips.top()) {
    setObjectName(name);
    setGeometry(toPixels(twips));
    showAtRatio(devicePixelRatioF());
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    fillBackground(this, background);
}

// Pixel art blown up to the screen's device pixels beforehand: left to the painter, a picture
// on a high-density screen would be smoothed into a blur.
void PictureBox::showAtRatio(qreal ratio) {
    QPixmap pixmap = QPixmap::fromImage(
        picture_.scaled(picture_.size() * ratio, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    pixmap.setDevicePixelRatio(ratio);
    setPixmap(pixmap);
}

bool PictureBox::move(int leftTwips, int topTwips) {
    leftTwips_ = leftTwips;
    topTwips_ = topTwips;
    const QPoint before = pos();
    QLabel::move(toPixels(leftTwips), toPixels(topTwips));
    return pos() != before;
}

Label::Label(QWidget* window, const QString& name, const QRect& twips, int leftmostTwips,
             const QString& caption, const QFont& font, QColor background)
    : QLabel(window), layout_(toPixels(twips)), leftmost_(toPixels(leftmostTwips)), face_(font) {
    setObjectName(name);
    // The label's place and face before any caption: setCaption leaves both as they are for a
    // caption it already shows, even the first.
    setGeometry(layout_);
    setFont(face_);
    setAlignment(Qt::AlignRight | Qt::AlignTop);
    fillBackground(this, background);
    setCaption(caption);
}

void Label::setCaption(const QString& caption) {
    // Every tick sets the caption, and the whole metres change only every fifth tick: measuring
    // the same text again is most of what the label would cost a tick.
    if (caption == text())
        return;
    const int rightEdge = layout_.x() + layout_.width();
    const int room = rightEdge - leftmost_;
    const int needed = QFontMetrics(face_).horizontalAdvance(caption);
    QFont face = face_;
    if (needed > room)
        face.setLetterSpacing(QFont::AbsoluteSpacing,
                              std::floor(double(room - needed) / caption.size()));
    if (face != font())
        setFont(face);
    const int width = std::clamp(needed, layout_.width(), room);
    setGeometry(rightEdge - width, layout_.top(), width, layout_.height());
    QLabel::setText(caption);
}

} // namespace toolkit
