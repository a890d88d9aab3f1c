// The Qt standard dialogs as the editor sets them up.
#include "editor/mainwindow/StandardDialogs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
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

    // The dialog offers sizes 6 to 28 only, in its list and in its size field, also after another family.
    void FontDialogOffersSizesSixToTwentyEight() {
        QStringList shown;
        QString typed;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            QListView* sizes = nullptr;
            for (QListView* list : dialog->findChildren<QListView*>()) {
                if (list->model()->rowCount() > 0 && list->model()->index(0, 0).data().toString().toInt() > 0)
                    sizes = list;
            }
            const QList<QListView*> lists = dialog->findChildren<QListView*>();
            if (!sizes || lists.isEmpty()) return;
            // Another family refills the size list.
            QListView* families = lists.first() == sizes ? lists.last() : lists.first();
            if (families->model()->rowCount() > 1)
                families->setCurrentIndex(families->model()->index(families->model()->rowCount() - 1, 0));
            for (int row = 0; row < sizes->model()->rowCount(); ++row) {
                if (!sizes->isRowHidden(row)) shown << sizes->model()->index(row, 0).data().toString();
            }
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                if (!edit->validator()) continue;
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("72"));
                typed = edit->text();
            }
            dialog->accept();
        });
        QTimer::singleShot(5000, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        const std::optional<QFont> chosen =
            StandardDialogs().ChooseFont(nullptr, QFont(QStringLiteral("Courier New"), 12));
        QVERIFY(!shown.isEmpty());
        for (const QString& size : shown) QVERIFY2(size.toInt() >= 6 && size.toInt() <= 28, qPrintable(size));
        QCOMPARE(typed, QStringLiteral("7"));
        QVERIFY(chosen);
        QCOMPARE(chosen->pointSize(), 7);
    }
};

QTEST_MAIN(StandardDialogsTest)
#include "StandardDialogs_test.moc"
