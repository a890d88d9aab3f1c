// The Qt standard dialogs as the editor sets them up.
#include "editor/mainwindow/StandardDialogs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QListView>
#include <QTimer>
#include <QtTest>

using namespace lindar;

class StandardDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // The font dialog lists only fixed-pitch families and opens at the font it was given, as the platform
    // matches it (a requested name such as "Courier New" is usually a substitute).
    void FontDialogOffersFixedPitchFamiliesFromTheGivenFont() {
        QFont grid(QStringLiteral("Courier New"), 12);
        grid.setBold(true);
        QString opened;
        QStringList families;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            opened = dialog->currentFont().family();
            // The family list is the one of the dialog's three lists that holds the opened family.
            for (QListView* list : dialog->findChildren<QListView*>()) {
                QStringList names;
                for (int row = 0; row < list->model()->rowCount(); ++row) {
                    names << list->model()->index(row, 0).data().toString();
                }
                if (names.contains(opened)) families = names;
            }
            dialog->reject();
        });
        QTimer::singleShot(5000, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        QVERIFY(!StandardDialogs().ChooseFont(nullptr, grid));
        QCOMPARE(opened, QFontInfo(grid).family());
        QVERIFY(!families.isEmpty());
        for (const QString& family : families) QVERIFY2(QFontDatabase::isFixedPitch(family), qPrintable(family));
    }
};

QTEST_MAIN(StandardDialogsTest)
#include "StandardDialogs_test.moc"
