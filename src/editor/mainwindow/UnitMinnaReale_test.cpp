// The go-to-row and N-rows dialogs, driven by keys while they are shown modally.
#include "editor/mainwindow/UnitMinnaReale.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "editor/mainwindow/LKNRida.h"
#include "editor/mainwindow/NumberBox.h"

using lindar::TFormLKNRida;
using lindar::TFormMinnaReale;

namespace {

// Runs `script` once the modal loop has started; a dialog the script leaves open is closed after a while so a
// failing test cannot hang.
template <typename Dialog>
void WhileShown(Dialog& dialog, std::function<void()> script) {
    // A zero timer fires only once an event loop runs, so a script queued before Execute starts
    // inside its modal loop.
    QTimer::singleShot(0, &dialog, [script] { script(); });
    // The dialog is also the timer's context object: once it is destroyed the timer no longer
    // fires, and the captured reference is not used after its end.
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.reject(); });
}

// Sends the keys straight to the line edit, whatever has the focus, and confirms with Return. It
// does not clear old text; tests that depend on an empty box clear it first.
void TypeInto(lindar::TNumberBox* box, const QString& keys) {
    QTest::keyClicks(box->lineEdit(), keys);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

}  // namespace

// The tests share one pattern: WhileShown queues a script, then Execute blocks in the modal loop
// while the script runs, and its return value is compared. The order matters, because Execute
// would otherwise wait with nothing queued to close the dialog. A slot ending in _data fills the
// table for the slot of the same name, which runs once for each row.
class NumberDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void GoToRowGivesTheRowAndRemembersIt() {
        TFormMinnaReale dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Minna Reale"));
        WhileShown(dialog, [&] {
            // Execute gives the focus to the combo box, so that is the widget reported here and
            // not its line edit.
            QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(dialog.ComboBox1));
            // The x is dropped while typing, so 2x5 leaves 25, the number expected both as the
            // result and in the history.
            TypeInto(dialog.ComboBox1, QStringLiteral("2x5"));
        });
        QCOMPARE(dialog.Execute(), 25);
        QCOMPARE(dialog.ComboBox1->History(), QStringList{QStringLiteral("25")});
        // Cancelling afterwards gives 0; the text stays for the next use.
        WhileShown(dialog, [&] { QTest::keyClick(dialog.ComboBox1->lineEdit(), Qt::Key_Escape); });
        QCOMPARE(dialog.Execute(), 0);
        QCOMPARE(dialog.ComboBox1->currentText(), QStringLiteral("25"));
    }

    // Real keys go to the widget with the focus, the box itself, which hands them on to its line edit.
    void KeysAtTheFocusedBoxTypeOnlyDigits() {
        const auto typeAtFocus = [](QWidget& dialog) {
            // Of these keys only 1 and 2 are digits, so the box ends up with 12.
            QTest::keyClicks(dialog.focusWidget(), QStringLiteral("a1-b 2x"));
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        };
        TFormMinnaReale goTo;
        WhileShown(goTo, [&] { typeAtFocus(goTo); });
        QCOMPARE(goTo.Execute(), 12);
        TFormLKNRida rows;
        WhileShown(rows, [&] { typeAtFocus(rows); });
        QCOMPARE(rows.Execute(TFormLKNRida::Mode::Insert, 1), 12);
        WhileShown(rows, [&] { QTest::keyClick(rows.focusWidget(), Qt::Key_Escape); });
        // The use before this one returned 12; Escape has to give 0 and not that result again.
        QCOMPARE(rows.Execute(TFormLKNRida::Mode::Insert, 1), 0);
    }

    // Only what is typed counts: the history never completes a shorter number into a longer one.
    void TypedNumbersAreNotCompletedFromTheHistory() {
        const auto typeAtFocus = [](QWidget& dialog, const QString& keys) {
            QTest::keyClicks(dialog.focusWidget(), keys);
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
        };
        TFormMinnaReale goTo;
        WhileShown(goTo, [&] { typeAtFocus(goTo, QStringLiteral("50")); });
        QCOMPARE(goTo.Execute(), 50);
        // The history now holds 50, which begins with the 5 typed here. Completion would turn the
        // entry into 50 and fail the next comparison.
        WhileShown(goTo, [&] { typeAtFocus(goTo, QStringLiteral("5")); });
        QCOMPARE(goTo.Execute(), 5);
        TFormLKNRida rows;
        WhileShown(rows, [&] { typeAtFocus(rows, QStringLiteral("12")); });
        QCOMPARE(rows.Execute(TFormLKNRida::Mode::Insert, 1), 12);
        // The same check for the other dialog: 12 is in the history, and a typed 1 has to stay 1.
        WhileShown(rows, [&] { typeAtFocus(rows, QStringLiteral("1")); });
        QCOMPARE(rows.Execute(TFormLKNRida::Mode::Insert, 1), 1);
    }

    // Enter on a focused button presses it, as Space does.
    void EnterPressesTheFocusedButton_data() {
        // The first two columns choose the dialog and the button. The script types 7 for each row,
        // so a result of 7 means confirmed and 0 means cancelled.
        QTest::addColumn<bool>("goToRow");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("go to row, Kinnita") << true << true << int(Qt::Key_Return) << 7;
        QTest::newRow("go to row, Tühista") << true << false << int(Qt::Key_Return) << 0;
        // The keypad's Enter has a key code of its own, Key_Enter, apart from the Key_Return of
        // the main keyboard.
        QTest::newRow("rows, Kinnita, keypad Enter") << false << true << int(Qt::Key_Enter) << 7;
        QTest::newRow("rows, Tühista") << false << false << int(Qt::Key_Return) << 0;
        QTest::newRow("rows, Kinnita, Space") << false << true << int(Qt::Key_Space) << 7;
    }
    void EnterPressesTheFocusedButton() {
        QFETCH(bool, goToRow);
        QFETCH(bool, confirm);
        QFETCH(int, key);
        QFETCH(int, result);
        TFormMinnaReale goTo;
        TFormLKNRida rows;
        // Both dialogs are constructed but only the chosen one is shown; the common base reference
        // lets one script serve either.
        QDialog& dialog = goToRow ? static_cast<QDialog&>(goTo) : rows;
        lindar::TNumberBox* box = goToRow ? goTo.ComboBox1 : rows.ComboBox1;
        QPushButton* button =
            confirm ? (goToRow ? goTo.BitBtn1 : rows.BitBtn1) : (goToRow ? goTo.BitBtn2 : rows.BitBtn2);
        WhileShown(dialog, [&] {
            QTest::keyClicks(box->lineEdit(), QStringLiteral("7"));
            // The focus has to leave the box first, so that the key reaches the button and not the
            // number box.
            button->setFocus();
            QTest::keyClick(dialog.focusWidget(), Qt::Key(key));
        });
        QCOMPARE(goToRow ? goTo.Execute() : rows.Execute(TFormLKNRida::Mode::Insert, 1), result);
    }

    void ZeroOrNoNumberCancels_data() {
        // Each of these inputs has to reach Confirm as the number 0, which rejects the dialog.
        QTest::addColumn<QString>("typed");
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("empty") << QString();
        QTest::newRow("letters only") << QStringLiteral("ab");
    }
    void ZeroOrNoNumberCancels() {
        QFETCH(QString, typed);
        TFormMinnaReale dialog;
        WhileShown(dialog, [&] {
            dialog.ComboBox1->lineEdit()->clear();
            // For the empty row this sends Return alone.
            TypeInto(dialog.ComboBox1, typed);
        });
        QCOMPARE(dialog.Execute(), 0);
        // Confirm rejects before it calls Remember, so nothing may have been added.
        QVERIFY(dialog.ComboBox1->History().isEmpty());
    }

    void HistoryHoldsEightDistinctValues() {
        TFormMinnaReale dialog;
        // Nine different values with 2 given twice. The second 2 neither adds an entry nor moves
        // the first, and the 9 pushes out the oldest value, 1, which leaves 2 to 9 in order.
        for (const char* value : {"1", "2", "3", "2", "4", "5", "6", "7", "8", "9"}) {
            WhileShown(dialog, [&] {
                dialog.ComboBox1->lineEdit()->clear();
                TypeInto(dialog.ComboBox1, QString::fromLatin1(value));
            });
            // The returned row does not matter here; the call is made for the entry it leaves in
            // the history.
            dialog.Execute();
        }
        const QStringList expected{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                   QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9")};
        QCOMPARE(dialog.ComboBox1->History(), expected);
    }

    void RowsDialogCutsTheCountAtTheEndOfTheTable_data() {
        // The mode is carried as an int, which the test table can hold without registering the
        // enum, and is cast back when Execute is called.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        // From row 995 to the last row, 999, there are 999 - 995 + 1 = 5 rows, so the typed 10 is
        // cut to 5.
        QTest::newRow("remove near the end")
            << int(TFormLKNRida::Mode::Remove) << 995 << QStringLiteral("10") << 5 << QStringLiteral("Eemaldada Ridu")
            << QStringLiteral("995 realt eemaldada ridu:");
        // Three rows fit after row 12, so the count comes back unchanged.
        QTest::newRow("insert") << int(TFormLKNRida::Mode::Insert) << 12 << QStringLiteral("3") << 3
                                << QStringLiteral("Lisada Ridu") << QStringLiteral("12 reale lisada ridu:");
        QTest::newRow("insert zero") << int(TFormLKNRida::Mode::Insert) << 12 << QStringLiteral("0") << 0
                                     << QStringLiteral("Lisada Ridu") << QStringLiteral("12 reale lisada ridu:");
    }
    void RowsDialogCutsTheCountAtTheEndOfTheTable() {
        QFETCH(int, mode);
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(int, result);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        TFormLKNRida dialog;
        // Read while the dialog is up but compared after it has closed. A failed QCOMPARE inside
        // the script would return from the lambda before the keys are sent and leave the dialog
        // waiting for the timer.
        QString shownCaption, shownLabel;
        WhileShown(dialog, [&] {
            shownCaption = dialog.windowTitle();
            shownLabel = dialog.Label1->text();
            TypeInto(dialog.ComboBox1, typed);
        });
        QCOMPARE(dialog.Execute(TFormLKNRida::Mode(mode), row), result);
        QCOMPARE(shownCaption, caption);
        QCOMPARE(shownLabel, label);
        // The history takes the count after cutting, 5 and not the typed 10, and stays empty when
        // the result is 0.
        QCOMPARE(dialog.ComboBox1->History(), result ? QStringList{QString::number(result)} : QStringList{});
    }

    void RowsDialogCancelButton() {
        TFormLKNRida dialog;
        WhileShown(dialog, [&] {
            // With a valid 4 in the box, a result of 0 can come only from the cancel button.
            QTest::keyClicks(dialog.ComboBox1->lineEdit(), QStringLiteral("4"));
            QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
        });
        QCOMPARE(dialog.Execute(TFormLKNRida::Mode::Insert, 1), 0);
    }
};

// Supplies main with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(NumberDialogsTest)
#include "UnitMinnaReale_test.moc"
