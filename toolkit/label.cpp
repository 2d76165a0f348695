#include "label.h"

#include "palette.h"
#include "twips.h"
#include "widgetcolours.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

namespace toolkit {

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
