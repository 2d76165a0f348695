#pragma once

#include "glyphtiles.h"

#include <QFont>
#include <QLabel>
#include <QStringList>
#include <QTextLayout>

namespace toolkit {

// A right-aligned text placed in twips, in textColor() on an opaque background. A text too long for
// the label widens it to the left, keeping its right edge, but never past `leftmostTwips`; one too
// long even for that has its letters set closer together, so that it is always shown whole.
class Label : public QLabel {
public:
    // The text is in the first of `faces` the system has, `pixels` high.
    Label(QWidget* window, const QString& name, const QRect& twips, int leftmostTwips,
          const QString& caption, const QStringList& faces, int pixels, QColor background);

    // Shows the text, widening the label as needed; a plain setText would not.
    void setCaption(const QString& caption);

protected:
    // Draws the caption as QLabel would, from the lines it was measured by.
    void paintEvent(QPaintEvent* event) override;

private:
    // Lays the caption out in the label's font and returns its width in whole pixels.
    int layOut(const QString& caption);

    QRect layout_;
    int leftmost_;
    QFont face_;
    // Shaping a text is most of what measuring or drawing it costs; each caption is shaped once.
    QTextLayout lines_;
    // Its glyphs where Qt would fill them from their outlines at every paint.
    GlyphTiles glyphs_;
};

} // namespace toolkit
