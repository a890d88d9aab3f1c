// The main window's keys against its text fields: every shortcut of the window runs its command from every
// field instead of the field's own binding, and the commands that pending edits make available run too.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/EditHandler.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/RunHandler.h"
#include "editor/mainwindow/SituationPanel.h"
#include "editor/mainwindow/StatusLine.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

namespace {

// A key as the window system sends it: Ctrl with a letter carries the control character as its text.
void Press(QWidget* target, const QKeySequence& sequence) {
    const QKeyCombination combination = sequence[0];
    const Qt::Key key = combination.key();
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    QString text;
    if ((mods & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        text = QChar(key - Qt::Key_A + 1);
    else if (key == Qt::Key_Space)
        text = QStringLiteral(" ");
    QTest::sendKeyEvent(QTest::Click, target, key, text, mods);
}

}  // namespace

class AknaKlahvidTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    std::unique_ptr<TAken> w;

    // The text fields of the window; "cell" is the grid's editor, opened by typing into the grid.
    QStringList Fields() {
        return {QStringLiteral("Edit6"), QStringLiteral("leftmost cell"), QStringLiteral("head place"),
                QStringLiteral("state"), QStringLiteral("time moment"),   QStringLiteral("cell")};
    }
    // Focuses the field with "12" typed into it and its first character selected, so that every binding of a
    // line edit (undo, cut, paste, delete the line or the word) would change it; returns the field.
    QLineEdit* Prepare(const QString& field) {
        QLineEdit* edit = nullptr;
        if (field == QStringLiteral("cell")) {
            w->DrawGrid1->setFocus();
            w->DrawGrid1->FocusCell(1, 1);
            QTest::keyClicks(w->DrawGrid1, QStringLiteral("1"));
            edit = w->DrawGrid1->Editor();
            QTest::keyClicks(edit, QStringLiteral("2"));
        } else {
            const QStringList names = Fields();
            QLineEdit* const fields[] = {w->Edit6, w->Panel2->Edit1, w->Panel2->Edit2, w->Panel2->Edit3,
                                         w->Panel2->Edit4};
            edit = fields[names.indexOf(field)];
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("12"));
        }
        edit->setSelection(0, 1);
        return edit;
    }

private slots:
    void init() {
        StartDoubles();
        w = std::make_unique<TAken>(TAkenOptions{{}, dir->Path() + "/"});
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }
    void cleanup() {
        w.reset();
        StopDoubles();
    }

    // Every shortcut of the window from every text field: the command is triggered (its handler is taken off,
    // so nothing runs) and the field keeps its text.
    void EveryShortcutWinsInEveryField() {
        QList<QAction*> commands;
        for (const QMenu* menu : w->findChildren<QMenu*>()) {
            for (QAction* action : menu->actions()) {
                if (action->shortcut().isEmpty() || commands.contains(action)) continue;
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                commands << action;
            }
        }
        QVERIFY(commands.size() >= 20);
        QGuiApplication::clipboard()->setText(QStringLiteral("99"));
        for (const QString& field : Fields()) {
            for (QAction* command : commands) {
                const QString where = field + QStringLiteral(", ") + command->shortcut().toString();
                QLineEdit* edit = Prepare(field);
                const QString before = edit->text();
                QVERIFY2(before.endsWith(QStringLiteral("12")), qPrintable(where));
                command->setEnabled(true);
                QSignalSpy triggered(command, &QAction::triggered);
                Press(edit, command->shortcut());
                QVERIFY2(triggered.count() == 1, qPrintable(where));
                QVERIFY2(edit->text() == before, qPrintable(where + QStringLiteral(": ") + edit->text()));
                if (field == QStringLiteral("cell")) QTest::keyClick(edit, Qt::Key_Escape);
            }
        }
    }

    // Ctrl+Z while a cell is typed on a machine with nothing to undo yet: the cell is committed and undone.
    void UndoWhileACellIsTypedCommitsAndUndoes() {
        QVERIFY(!w->Edits().Thista1->isEnabled());
        w->DrawGrid1->setFocus();
        w->DrawGrid1->FocusCell(1, 1);
        QTest::keyClicks(w->DrawGrid1, QStringLiteral("0"));
        QTest::keyClicks(w->DrawGrid1->Editor(), QStringLiteral("q1R"));
        Press(w->DrawGrid1->Editor(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY(w->StatusBar1->Panel[5]->text().endsWith(QStringLiteral(" Tühistati viimane muudatus!")));
        QCOMPARE(w->Document().Masin().CommandText(1, 1), std::string());
        QVERIFY(w->Edits().Taasta1->isEnabled());
    }

    // Ctrl+U in the description field is the new-machine command: the typed description is kept (committed
    // first), not emptied by the field; Ctrl+U in the time-moment field does not restart the run.
    void NewMachineFromTheFieldsKeepsThem() {
        w->Edit6->setFocus();
        w->Edit6->selectAll();
        QTest::keyClicks(w->Edit6, QStringLiteral("kirjeldus"));
        QTimer::singleShot(0, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        Press(w->Edit6, QKeySequence(Qt::CTRL | Qt::Key_U));
        QCOMPARE(w->Edit6->text(), QStringLiteral("kirjeldus"));
        QCOMPARE(w->Document().Masin().Description, std::string("kirjeldus"));

        for (int col = 1; col <= w->Document().Masin().SymbolCount(); ++col)
            w->Document().Masin().SetCellText(col, 1, kNewRecord, "0q1R");
        w->Runs().SammEdasi->trigger();
        w->Runs().SammEdasi->trigger();
        QCOMPARE(w->Document().Situatsioon().TimeMoment(), 2);
        w->Panel2->Edit4->setFocus();
        QTimer::singleShot(0, this, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        });
        Press(w->Panel2->Edit4, QKeySequence(Qt::CTRL | Qt::Key_U));
        QCOMPARE(w->Panel2->Edit4->text(), QStringLiteral("2"));
        w->DrawGrid1->setFocus();
        QCOMPARE(w->Document().Situatsioon().TimeMoment(), 2);
    }

    // After the go-to-row and N-rows dialogs used while a cell is typed, the focus is back in the grid: the
    // next digit is typed into a cell, not into the leftmost-cell field.
    void RowDialogsGiveTheFocusBackToTheGrid_data() {
        QTest::addColumn<bool>("goToRow");
        QTest::newRow("Minna Reale") << true;
        QTest::newRow("Lisa N Rida") << false;
    }
    void RowDialogsGiveTheFocusBackToTheGrid() {
        QFETCH(bool, goToRow);
        w->DrawGrid1->setFocus();
        w->DrawGrid1->FocusCell(1, 1);
        QTest::keyClicks(w->DrawGrid1, QStringLiteral("0"));
        QTimer::singleShot(0, this, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            QLineEdit* box = modal->findChild<QComboBox*>()->lineEdit();
            QTest::keyClicks(box, QStringLiteral("5"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        if (goToRow) {
            Press(w->DrawGrid1->Editor(), QKeySequence(Qt::CTRL | Qt::Key_Space));
        } else {
            w->Edits().Lisanrida->trigger();
        }
        // The window's own focus, which it has again when the window system activates it.
        QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->DrawGrid1));
        const QString leftmost = w->Panel2->Edit1->text();
        QTest::keyClicks(w->focusWidget(), QStringLiteral("7"));
        QCOMPARE(w->Panel2->Edit1->text(), leftmost);
        QVERIFY(w->DrawGrid1->EditorMode());
        QCOMPARE(w->DrawGrid1->Row(), goToRow ? 5 : 1);
    }
};

QTEST_MAIN(AknaKlahvidTest)
#include "AknaKlahvid_test.moc"
