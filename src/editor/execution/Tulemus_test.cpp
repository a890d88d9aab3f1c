// The result dialog: its texts and colours after a run, the hint it returns, closing by any key.
#include "editor/execution/Tulemus.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include "core/execution/Situatsioon.h"
#include "core/settings/Seaded.h"
#include "editor/platform/QtText.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"

using namespace lindar;

namespace {

// Keeps a machine together with the situation created from it. The machine is declared first and
// so is destroyed last, and moving a Run moves the pointers while both objects stay where they
// are.
struct Run {
    std::unique_ptr<TMasin> machine;
    std::unique_ptr<TSituatsioon> s;
};

// A tape machine run blindly on a one-mark test; the reports of the main window's situation.
Run RunBlindly(std::unique_ptr<TMasin> machine, const char* answer, int answerHead) {
    // The machine goes into the Run first, so that the situation is created from the object the
    // Run owns; the parameter is empty after the move.
    Run run{std::move(machine), nullptr};
    run.s = TSituatsioon::Create(*run.machine);
    run.s->SetTest(MakeTest("-1", "1", 0, answer, answerHead, 100));
    run.s->RunBlind();
    return run;
}

// Unpacks the table entry by hand, so that the expected colour does not depend on the dialog's own
// conversion. Red is in the lowest byte: 0x0000FF gives (255, 0, 0).
QColor ColourEntry(int entry) {
    const std::uint32_t bgr = ColourTable()[static_cast<std::size_t>(entry)];
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The memo's lines as it shows them, read from its own layout.
QStringList ShownLines(QTextEdit& memo) {
    QStringList lines;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next()) {
        // A wrapped paragraph is one block with several lines, so both levels have to be walked to
        // get what the eye sees.
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    return lines;
}

}  // namespace

class TulemusTest : public QObject {
    Q_OBJECT
private slots:
    // The colour table is shared by the whole program; resetting it before each test keeps the
    // expected colours independent of the order of tests.
    void init() { ColourTable() = DefaultColours(); }

    void Frame() {
        TTulemusDialoog d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Masina töö tulemus"));
        QCOMPARE(d.size(), QSize(358, 312));
        // Equal minimum and maximum sizes are what makes the window fixed.
        QCOMPARE(d.minimumSize(), d.maximumSize());
        QCOMPARE(d.Heading1->text(), QStringLiteral("Põhjus, miks Vivuriz oradoa töö seiskus"));
        QCOMPARE(d.Heading2->text(), QStringLiteral("Kommentaar töö tulemuse kohta"));
        QCOMPARE(d.BitBtn1->text(), QStringLiteral("Sulge Aken"));
        QVERIFY(d.BitBtn1->isDefault());
        QVERIFY(d.Memo1->isReadOnly() && d.Memo2->isReadOnly());
        QVERIFY(!(d.Memo1->focusPolicy() & Qt::TabFocus));
    }

    // The kind is both the expected verdict and the switch by which the test below chooses its
    // machine and the answer's head position.
    void VerdictColours_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("comment");
        QTest::newRow("passed") << 1 << QStringLiteral("Jõuti tühja lahtrisse pimesi töötamise järel.")
                                << QStringLiteral("Vivuriz orado läbis testi edukalt!");
        QTest::newRow("half-filled") << 2 << QStringLiteral("Jõuti poolikusse lahtrisse pimesi töötamise järel.")
                                     << QStringLiteral("Vivuriz orado läbis testi edukalt!");
        QTest::newRow("failed") << 3 << QStringLiteral("Jõuti tühja lahtrisse pimesi töötamise järel.")
                                << QStringLiteral("Pea peaks testi järgi asetsema teises kohas!");
    }
    void VerdictColours() {
        QFETCH(int, kind);
        QFETCH(QString, stop);
        QFETCH(QString, comment);
        TestPlatform platform;
        // One step right, then the empty cell (or a half-filled one) at cell 1.
        auto machine = kind == 2 ? MakeMachine(4, "-1", {{1, '1', "1 q2 R"}, {2, '-', "1"}})
                                 : MakeMachine(4, "-1", {{1, '1', "1 q2 R"}});
        // The machine writes back the 1 and steps right, so its head ends on cell 1. An expected
        // head of 0 therefore fails the test, although the tape itself is right.
        Run run = RunBlindly(std::move(machine), "1", kind == 3 ? 0 : 1);
        // Checked before the dialog is involved, so a wrong verdict is not mistaken for a wrong
        // colour.
        QCOMPARE(int(run.s->VerdictKind()), kind);

        TTulemusDialoog d;
        const QString hint = d.FillFromSituation(*run.s);
        QCOMPARE(d.Memo1->toPlainText(), stop);
        QCOMPARE(d.Memo2->toPlainText(), comment);
        // The verdict colours follow one another in the table: kind 1 uses entry 4, kind 3 uses
        // entry 6.
        QCOMPARE(d.Memo2->palette().color(QPalette::Base), ColourEntry(kind + 3));
        // Lines wrap at blanks and the hint joins them by CR, so putting the blanks back gives the
        // comment, provided it fits on three lines. The hint is copied first because replace
        // changes its string in place.
        QCOMPARE(QString(hint).replace(QLatin1Char('\r'), QLatin1Char(' ')), comment);
    }

    // The hint is what the memo shows on its first three lines, before and after the dialog is shown.
    void HintIsTheFirstThreeShownLines() {
        TestPlatform platform;
        // The longest comment: the right answer's head is not where the task type puts it.
        auto machine = MakeMachine(0, "-01", {});
        // The machine has no commands and is not run; the comment already comes from setting the
        // test.
        Run run{std::move(machine), nullptr};
        run.s = TSituatsioon::Create(*run.machine);
        run.s->SetQuietAtStart(false);
        run.s->SetTest(MakeTest("-01", "01", 0, "0101", 3, 100));
        const QString comment = ToQ(run.s->Comment());
        QCOMPARE(comment, QStringLiteral("Õiget vastust sisaldava konfiguratsioonil asetseb pea vales kohas!"));

        TTulemusDialoog d;
        // The dialog has not been shown yet, so its line breaking has to go by the memo's own
        // width, which is the one changed here.
        d.Memo2->resize(120, d.Memo2->height());  // narrow enough for more than three lines
        const QString hint = d.FillFromSituation(*run.s);
        const QStringList parts = hint.split(QLatin1Char('\r'));
        QCOMPARE(parts.size(), 3);
        QVERIFY(comment.startsWith(parts.join(QLatin1Char(' '))));
        // Shows that text was really left out; otherwise the limit of three lines would not have
        // been tried.
        QVERIFY(comment.size() > parts.join(QLatin1Char(' ')).size());

        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Compares the lines worked out while hidden with those the visible memo has, and the
        // second fill then repeats the calculation by way of the viewport's width.
        QCOMPARE(ShownLines(*d.Memo2).mid(0, 3), parts);
        QCOMPARE(d.FillFromSituation(*run.s), hint);
        d.hide();
    }

    void AnyKeyCloses_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::newRow("letter in the stop reason") << QStringLiteral("Memo1") << int(Qt::Key_X);
        QTest::newRow("arrow in the comment") << QStringLiteral("Memo2") << int(Qt::Key_Down);
        // QDialog would by itself reject on Escape, so this row shows that the filter gets the key
        // first.
        QTest::newRow("Escape on the button") << QStringLiteral("BitBtn1") << int(Qt::Key_Escape);
    }
    void AnyKeyCloses() {
        QFETCH(QString, target);
        QFETCH(int, key);
        TTulemusDialoog d;
        QWidget* widget = d.findChild<QWidget*>(target);
        QVERIFY(widget);
        bool closedByShift = false;
        // exec blocks until the dialog closes, so the keys are sent from a timer that fires inside
        // its event loop. Shift goes first and must leave the dialog open for the real key.
        QTimer::singleShot(0, &d, [&] {
            QTest::keyClick(widget, Qt::Key_Shift);
            closedByShift = !d.isVisible();
            QTest::keyClick(widget, Qt::Key(key));
        });
        // If no key closes the dialog, this ends it after five seconds with a result other than
        // Accepted, so the test fails and does not hang.
        QTimer::singleShot(5000, &d, [&d] { d.done(-1); });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QVERIFY(!closedByShift);
    }
};

QTEST_MAIN(TulemusTest)
#include "Tulemus_test.moc"
