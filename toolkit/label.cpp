#include "label.h"

#include "palette.h"
#include "twips.h"
#include "widgetcolours.h"

#include <QPainter>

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
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    lines_.setTextOption(option);
    lines_.setCacheEnabled(true);
    setCaption(caption);
}

void Label::setCaption(const QString& caption) {
    // Every tick sets the caption, and the whole metres change only every fifth tick.
    if (caption == text())
        return;
    const int rightEdge = layout_.x() + layout_.width();
    const int room = rightEdge - leftmost_;
    if (font() != face_)
        setFont(face_);
    const int needed = layOut(caption);
    if (needed > room) {
        QFont closer = face_;
        closer.setLetterSpacing(QFont::AbsoluteSpacing,
                                std::floor(double(room - needed) / caption.size()));
        setFont(closer);
        layOut(caption);
    }
    const int width = std::clamp(needed, layout_.width(), room);
    setGeometry(rightEdge - width, layout_.top(), width, layout_.height());
    QLabel::setText(caption);
}

int Label::layOut(const QString& caption) {
    // One line, laid out as QPainter::drawText lays out a text it does not wrap.
    constexpr qreal kUnwrapped = 0x01000000;
    lines_.setText(caption);
    lines_.setFont(font());
    lines_.beginLayout();
    QTextLine line = lines_.createLine();
    line.setLineWidth(kUnwrapped);
    line.setPosition(QPointF(0, 0));
    lines_.endLayout();
    return qRound(line.naturalTextWidth());
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    const QTextLine line = lines_.lineAt(0);
    const QPointF origin(width() - line.horizontalAdvance(), 0);
    // At a large device pixel ratio, Qt would fill every glyph from its outline again.
    if (GlyphTiles::takesOver(painter, font().pixelSize())) {
        const QList<QGlyphRun> runs = lines_.glyphRuns();
        if (runs.size() == 1 && glyphs_.draw(painter, runs.first(), origin))
            return;
    }
    lines_.draw(&painter, origin);
}

} // namespace toolkit
