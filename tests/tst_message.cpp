#include "toolkit/services.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The real message box, shown over a small window with one button.
class MessageTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        owner = std::make_unique<QWidget>();
        owner->resize(200, 100);
        button = new QPushButton(QStringLiteral("pump"), owner.get());
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
        clicks = 0;
    }
    void cleanup() { owner.reset(); }

    void showsPromptAndTitleWithOneOkButtonAndNoIcon() {
        QString title, prompt;
        QMessageBox::Icon icon = QMessageBox::Warning;
        qsizetype buttons = 0;
        whileShown([&](QMessageBox* box) {
            title = box->windowTitle();
            prompt = box->text();
            icon = box->icon();
            buttons = box->buttons().size();
            QVERIFY(box->isVisible());
            // Room for the title centred in its title bar, with the bar's buttons, up to 90
            // pixels, on either side of it.
            QVERIFY(box->width() >= box->fontMetrics().horizontalAdvance(title) + 2 * 90);
            box->button(QMessageBox::Ok)->click();
        });
        services.showMessage(owner.get(), QStringLiteral(" 12m"), QStringLiteral("GAME OVER"));
        QCOMPARE(title, QStringLiteral("GAME OVER"));
        QCOMPARE(prompt, QStringLiteral(" 12m"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, 1);
        QVERIFY(owner->findChildren<QMessageBox*>().isEmpty());
    }

    // The window's input is held back, the box's own is not.
    void thePlayerDismissesIt_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("a click on OK") << false;
        QTest::newRow("the Enter key") << true;
    }
    void thePlayerDismissesIt() {
        QFETCH(bool, byKey);
        bool dismissed = false;
        whileShown([&](QMessageBox* box) {
            if (byKey)
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            dismissed = !box->isVisible();
            if (!dismissed)
                box->reject();
        });
        services.showMessage(owner.get(), QStringLiteral(" 1m"), QStringLiteral("GAME OVER"));
        QVERIFY(dismissed);
    }

    void holdsTheWindowsInputWhileUp() {
        whileShown([&](QMessageBox* box) {
            QTest::mouseClick(button, Qt::LeftButton);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
            box->button(QMessageBox::Ok)->click();
        });
        services.showMessage(owner.get(), QStringLiteral(" 1m"), QStringLiteral("GAME OVER"));
        QCOMPARE(clicks, 0);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    // Where the compositor left the keys with the window, as mutter does when the game ends while
    // the player drags the window, they are the box's: Return dismisses it, and presses nothing.
    void theKeysTheWindowGetsGoToTheBox() {
        bool dismissed = false;
        whileShown([&](QMessageBox* box) {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
            dismissed = !box->isVisible();
            if (!dismissed)
                box->reject();
        });
        services.showMessage(owner.get(), QStringLiteral(" 1m"), QStringLiteral("GAME OVER"));
        QVERIFY(dismissed);
        QCOMPARE(clicks, 0);
    }

    void closingTheWindowTakesTheMessageAway() {
        whileShown([&](QMessageBox*) { owner->close(); });
        services.showMessage(owner.get(), QStringLiteral(" 1m"), QStringLiteral("GAME OVER"));
        QVERIFY(!owner->isVisible());
        QVERIFY(owner->findChildren<QMessageBox*>().isEmpty());
    }

    void aClosedWindowShowsNoMessage() {
        owner->close();
        bool shown = false;
        whileShown([&](QMessageBox* box) {
            shown = true;
            box->button(QMessageBox::Ok)->click();
        });
        services.showMessage(owner.get(), QStringLiteral(" 1m"), QStringLiteral("GAME OVER"));
        QVERIFY(!shown);
    }

private:
    // Runs `act` on the box once it is up, from inside its event loop.
    void whileShown(std::function<void(QMessageBox*)> act) {
        QTimer::singleShot(50, owner.get(), [this, act] {
            if (auto* box = owner->findChild<QMessageBox*>())
                act(box);
        });
    }

    toolkit::Services services;
    std::unique_ptr<QWidget> owner;
    QPushButton* button = nullptr;
    int clicks = 0;
};

QTEST_MAIN(MessageTest)
#include "tst_message.moc"
