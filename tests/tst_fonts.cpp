#include "fixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

namespace {

const QString kJapaneseFace = QStringLiteral("IPAPGothic");

// The faces the glyphs of `text` are drawn in, font fallback included, in order.
QStringList facesOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList faces;
    for (const QGlyphRun& run : layout.glyphRuns())
        faces.append(run.rawFont().familyName());
    return faces;
}

// The family a face's name names. Qt appends a foundry, as in "Nimbus Sans [UKWN]", where the
// family's files name more than one; a raw font's family name never carries it.
QString familyOf(const QString& face) {
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]+\\]$"));
    return QString(face).remove(foundry);
}

} // namespace

// Which face draws each text the game shows: Latin in the toolkit's default face, Japanese in
// the label's Japanese face, the message in the same faces as the window.
class FontsTest : public GameTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        defaultFace = familyOf(QFontInfo(QApplication::font()).family());
        if (defaultFace == kJapaneseFace)
            QSKIP("the default face is the Japanese face itself: nothing tells them apart");
    }
    void latinTextIsInTheDefaultFace() {
        QCOMPARE(facesOf(game->Command6.text(), game->Command6.font()), QStringList{defaultFace});
        QCOMPARE(facesOf(QStringLiteral("PUSHU-"), game->canvas.font()), QStringList{defaultFace});
    }

    void pumpCaptionsAreInTheJapaneseFace() {
        for (QPushButton* pump :
             {&game->Command1, &game->Command2, &game->Command3, &game->Command4, &game->Command5})
            QCOMPARE(facesOf(pump->text(), pump->font()), QStringList{kJapaneseFace});
    }

    // The message box is a window of its own; Japanese in it shows whether it took the game's
    // faces or the application's, whose fallback for Japanese is another face.
    void messageIsInTheWindowsFaces_data() {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("japanese");
        QTest::newRow("distance") << QStringLiteral(" 25m") << false;
        QTest::newRow("Japanese") << QStringLiteral("空気入れ") << true;
    }
    void messageIsInTheWindowsFaces() {
        QFETCH(QString, prompt);
        QFETCH(bool, japanese);
        QStringList promptFaces, okFaces;
        QTimer::singleShot(50, game.get(), [&] {
            auto* box = game->findChild<QMessageBox*>();
            QVERIFY(box);
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text() == prompt)
                    promptFaces = facesOf(label->text(), label->font());
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            okFaces = facesOf(ok->text(), ok->font());
            ok->click();
        });
        toolkit::Services().showMessage(game.get(), prompt, QStringLiteral("GAME OVER"));
        QCOMPARE(promptFaces, QStringList{japanese ? kJapaneseFace : defaultFace});
        QCOMPARE(okFaces, QStringList{defaultFace});
    }

private:
    QString defaultFace;
};

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
