// The floor for start-up, memory and clicks: a bare Qt window of the game's size that shows the
// game's text in the game's fonts and nothing else. "0m" in the label's face; the five pump
// captions, on plain buttons where the pumps are, under a START button that hides itself when
// clicked, as the game's does.
#include "pump_row.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setFixedSize(layout::kClientWidth, layout::kClientHeight);
    // As in the game: START in the face the desktop draws Latin text in, the Japanese in
    // IPAPGothic.
    QFont captions = window.font();
    captions.setFamilies({QFontInfo(captions).family(), QStringLiteral("IPAPGothic")});
    window.setFont(captions);

    addPumpsUnderStart(&window);

    QFont labelFace;
    labelFace.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                           QStringLiteral("IPAPGothic")});
    labelFace.setPixelSize(35);
    auto* label = new QLabel(QStringLiteral("0m"), &window);
    label->setFont(labelFace);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    place(label, layout::kLabel);

    window.show();
    return app.exec();
}
