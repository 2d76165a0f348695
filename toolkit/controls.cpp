#include "controls.h"

#include "accessibility.h"
#include "palette.h"
#include "pictures.h"
#include "twips.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// In every colour group: a theme may give an inactive or a disabled window colours of its own.
void setColour(QWidget* widget, QPalette::ColorRole role, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void fillBackground(QWidget* widget, QColor background) {
    setColour(widget, QPalette::Window, background);
    widget->setAutoFillBackground(true);
}

} // namespace

const QEvent::Type PushButton::AssistivePress = QEvent::Type(QEvent::registerEventType());

PushButton::PushButton(QWidget* window, const QString& name, const QRect& twips,
                       const QString& caption, std::function<void()> onClick)
    : QPushButton(window) {
    // Qt makes the button's accessible interface, and keeps it, once its caption is set: not
    // before it is a PushButton and screen readers are told of PushButtons, or it would be a
    // plain button's.
    makePushButtonsAccessible();
    setText(caption);
    setObjectName(name);
    setGeometry(toPixels(twips));
    connect(this, &QPushButton::clicked, this, std::move(onClick));
}

void PushButton::describeWith(std::function<QString()> description) {
    description_ = std::move(description);
}

QString PushButton::description() const {
    return description_ ? description_() : QString();
}

void PushButton::press() {
    if (!isVisible())
        return;
    QEvent pressed(AssistivePress);
    QCoreApplication::sendEvent(this, &pressed);
}

bool PushButton::event(QEvent* event) {
    if (event->type() != AssistivePress)
        return QPushButton::event(event);
    click();
    return true;
}

// A screen reader keeps what it was last told of a button, and the description changes with
// the game untold: telling it at every change would flood the reader. It is told afresh once,
// as the button takes the focus, just before the reader reads the button out.
void PushButton::focusInEvent(QFocusEvent* event) {
    if (description_) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
    QPushButton::focusInEvent(event);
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

bool PictureBox::moveInTwips(int leftTwips, int topTwips) {
    leftTwips_ = leftTwips;
    topTwips_ = topTwips;
    const QPoint before = pos();
    QLabel::move(toPixels(leftTwips), toPixels(topTwips));
    return pos() != before;
}

Label::Label(QWidget* window, const QString& name, const QRect& twips, int leftmostTwips,
             const QString& caption, const QStringList& faces, int pixels, QColor background)
    : QLabel(window), layout_(toPixels(twips)), leftmost_(toPixels(leftmostTwips)) {
    setObjectName(name);
    face_.setFamilies(faces);
    face_.setPixelSize(pixels);
    // The label's place and face before any caption: setCaption leaves both as they are for a
    // caption it already shows, even the first.
    setGeometry(layout_);
    setFont(face_);
    setAlignment(Qt::AlignRight | Qt::AlignTop);
    fillBackground(this, background);
    setColour(this, QPalette::WindowText, textColor());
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
