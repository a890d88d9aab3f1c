// The main window opens and closes cleanly.
#include <QtTest>

#include "mainwindow/AknaKontroll.h"

// Shows the main window, waits until the window system has exposed it, checks its title and
// requires that it accepts being closed.
class AknaKontrollTest : public QObject {
    Q_OBJECT
private slots:
    void OpensWithItsTitleAndCloses() {
        lindar::TAken window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Vivuriz Orado"));
        QVERIFY(window.close());
    }
};

QTEST_MAIN(AknaKontrollTest)
#include "AknaKontroll_test.moc"
