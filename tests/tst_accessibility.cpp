#include "fixture.h"
#include "toolkit/accessibility.h"

#include <QAccessible>
#include <QTest>

// What a screen reader is told of the game and of each control of its window.
class AccessibilityTest : public GameTest {
    Q_OBJECT

private slots:
    void initTestCase() { toolkit::setAccessibleApplicationName(QStringLiteral("ピロナ2")); }

    // Its name only: what else a screen reader asks of it is Qt's.
    void theApplicationIsNamedAsTheGame() {
        QCOMPARE(accessibleName(qApp), QStringLiteral("ピロナ2"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(qApp);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Description),
                 QCoreApplication::applicationFilePath());
    }

    void eachControlIsNamed_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("the pilot") << QStringLiteral("Picture1") << QStringLiteral("パイロット");
        QTest::newRow("the cloud") << QStringLiteral("Picture2") << QStringLiteral("雲");
        QTest::newRow("the island") << QStringLiteral("Picture3") << QStringLiteral("島");
        QTest::newRow("pump 1") << QStringLiteral("Command1") << QStringLiteral("空気入れ１");
        QTest::newRow("pump 2") << QStringLiteral("Command2") << QStringLiteral("空気入れ２");
        QTest::newRow("pump 3") << QStringLiteral("Command3") << QStringLiteral("空気入れ３");
        QTest::newRow("pump 4") << QStringLiteral("Command4") << QStringLiteral("空気入れ４");
        QTest::newRow("pump 5") << QStringLiteral("Command5") << QStringLiteral("空気入れ５");
        QTest::newRow("START") << QStringLiteral("Command6") << QStringLiteral("START");
        QTest::newRow("the distance") << QStringLiteral("Label1") << QStringLiteral("0m");
    }
    void eachControlIsNamed() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget* widget = game->findChild<QWidget*>(control);
        QVERIFY(widget);
        QCOMPARE(accessibleName(widget), name);
    }

    // A screen reader says the name of what takes the focus: none may go without.
    void everythingThatTakesTheFocusIsNamed() {
        for (QWidget* widget : game->findChildren<QWidget*>()) {
            if (widget->focusPolicy() & Qt::TabFocus)
                QVERIFY2(!accessibleName(widget).isEmpty(), qPrintable(widget->objectName()));
        }
    }

private:
    static QString accessibleName(QObject* object) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
