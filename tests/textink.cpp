// textink SHOT.png WxH+X+Y FAMILY PIXELSIZE DRAWING.png TEXT...
//
// Tells whether the part WxH+X+Y of a screenshot shows one of the TEXTs as Qt draws it, in black,
// in the face FAMILY alone at PIXELSIZE pixels; FAMILY "default" is the face a bare Qt program
// draws its text in. The ink of each pixel, how far it is darkened from the background of its
// row, must match that of the drawing everywhere in the part, to within a few levels. The
// drawing may stand at any whole-pixel place and at any fraction of a pixel, as text laid out
// in a wider box does. Prints the TEXT that matches and exits 0; exits 1 when none does, 2 when
// FAMILY cannot draw a TEXT by itself. The closest drawing is written to DRAWING.png, to be
// looked at beside the screenshot.

#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>
#include <QtMath>

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Ink is in [0, 1]. The game's texts match their drawings to within 0.005, what rounding and
// a button's gradient cost; a letter in another face, or one blurred into a block, is off by
// 0.9 or more.
constexpr double kTolerance = 0.1;
constexpr int kMargin = 4;
// Qt places glyphs at 1/64 of a pixel, and a text laid out in a box may start at any of them.
constexpr int kPhases = 64;

// How much each pixel is darkened from the brightest pixel of its row: the texts are black
// on a background that is flat along a row, even on a button's vertical gradient.
struct Ink {
    explicit Ink(const QImage& image) : width(image.width()), height(image.height()) {
        values.resize(width * height);
        for (int y = 0; y < height; ++y) {
            int background = 1;
            for (int x = 0; x < width; ++x)
                background = std::max(background, brightness(image.pixel(x, y)));
            for (int x = 0; x < width; ++x)
                values[y * width + x] =
                    std::max(0.0, 1.0 - double(brightness(image.pixel(x, y))) / background);
        }
    }

    // The brightest channel: black ink darkens it in proportion on any background.
    static int brightness(QRgb pixel) {
        return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    }

    double at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0 : values[y * width + x];
    }

    // The pixels at least half inked.
    QRect box() const {
        QRect box;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) >= 0.5)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    int width;
    int height;
    std::vector<double> values;
};

// The largest difference of ink anywhere, with `drawing` placed at `offset` in `shot`; once it
// reaches `limit` the rest is not looked at.
double worstDifference(const Ink& shot, const Ink& drawing, QPoint offset, double limit) {
    double worst = 0;
    for (int y = 0; y < shot.height && worst < limit; ++y)
        for (int x = 0; x < shot.width; ++x)
            worst = std::max(worst,
                             std::abs(shot.at(x, y) - drawing.at(x - offset.x(), y - offset.y())));
    // Ink of the drawing that falls outside the part is missing from the screenshot.
    for (int y = 0; y < drawing.height && worst < limit; ++y)
        for (int x = 0; x < drawing.width; ++x)
            if (!QRect(0, 0, shot.width, shot.height).contains(QPoint(x, y) + offset))
                worst = std::max(worst, drawing.at(x, y));
    return worst;
}

bool drawnByFaceAlone(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (run.rawFont().familyName() != font.family())
            return false;
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return false;
    }
    return true;
}

QImage draw(const QString& text, const QFont& font, qreal phase, QRgb background) {
    const QFontMetricsF metrics(font);
    QImage image(qCeil(metrics.horizontalAdvance(text)) + 2 * kMargin,
                 qCeil(metrics.height()) + 2 * kMargin, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(kMargin + phase, kMargin + qRound(metrics.ascent())), text);
    return image;
}

struct Match {
    QString text;
    double worst;
    QImage drawing;
};

std::optional<QRect> parsePart(const QString& geometry) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)\\+(\\d+)\\+(\\d+)$")).match(geometry);
    if (!m.hasMatch())
        return std::nullopt;
    return QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(),
                 m.captured(2).toInt());
}

} // namespace

int main(int argc, char* argv[]) {
    // Drawn as in the C locale, whatever the game runs under: there faces go by the names given
    // here, their English ones.
    qputenv("LC_ALL", "C.UTF-8");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 7) {
        std::fprintf(stderr,
                     "usage: textink SHOT.png WxH+X+Y FAMILY PIXELSIZE DRAWING.png TEXT...\n");
        return 2;
    }
    const QImage screenshot(args[1]);
    const std::optional<QRect> part = parsePart(args[2]);
    if (screenshot.isNull() || !part || !screenshot.rect().contains(*part)) {
        std::fprintf(stderr, "textink: no part %s in %s\n", qPrintable(args[2]),
                     qPrintable(args[1]));
        return 2;
    }
    const QString family =
        args[3] == QLatin1String("default") ? QFontInfo(QGuiApplication::font()).family() : args[3];
    QFont font(family);
    font.setPixelSize(args[4].toInt());
    font.setStyleStrategy(QFont::NoFontMerging);
    if (QFontInfo(font).family() != family) {
        std::fprintf(stderr, "textink: no face %s\n", qPrintable(family));
        return 2;
    }

    const QImage shotPart = screenshot.copy(*part).convertToFormat(QImage::Format_RGB32);
    const Ink shot(shotPart);
    const QRect shotBox = shot.box();
    const QRgb background = shotPart.pixel(0, shotPart.height() / 2);

    std::optional<Match> best;
    for (const QString& text : args.mid(6)) {
        if (!drawnByFaceAlone(text, font)) {
            std::fprintf(stderr, "textink: %s does not draw \"%s\" by itself\n", qPrintable(family),
                         qPrintable(text));
            return 2;
        }
        // Not even near the size of the ink in the part, whatever its phase.
        const QRect unshifted = Ink(draw(text, font, 0, background)).box();
        if (std::abs(unshifted.width() - shotBox.width()) > 2 ||
            std::abs(unshifted.height() - shotBox.height()) > 1)
            continue;
        for (int phase = 0; phase < kPhases; ++phase) {
            const QImage drawing = draw(text, font, qreal(phase) / kPhases, background);
            const Ink ink(drawing);
            const QRect box = ink.box();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const QPoint offset = shotBox.topLeft() - box.topLeft() + QPoint(dx, dy);
                    const double limit = best ? best->worst : 1.0;
                    const double worst = worstDifference(shot, ink, offset, limit);
                    if (worst < limit)
                        best = Match{text, worst, drawing};
                }
        }
    }

    if (!best) {
        std::printf("no text of that size: the ink in the part is %dx%d\n", shotBox.width(),
                    shotBox.height());
        draw(args[6], font, 0, background).save(args[5]);
        return 1;
    }
    best->drawing.save(args[5]);
    if (best->worst > kTolerance) {
        std::printf("closest: \"%s\", a pixel off by %.2f\n", qPrintable(best->text), best->worst);
        return 1;
    }
    std::printf("%s\n", qPrintable(best->text));
    return 0;
}
