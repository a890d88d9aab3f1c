// The test entry dialogs: numbers and configurations kept in step, the checks, keys, help and resizing.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include "core/execution/Arvud.h"
#include "core/machine/Masin.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/IntEdit.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"
#include "editor/testset/Test1.h"
#include "editor/testset/Test2.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"

using namespace lindar;

namespace {

// A machine of the task type with its default blank+alphabet, for the dialogs to ask for.
struct Machine {
    std::unique_ptr<TMasin> machine;
    explicit Machine(int taskType)
        : machine(TMasin::CreateNew(taskType, DefaultBlankAlphabets[std::size_t(taskType)], "qLCR", "")) {}
    TTestEntryDialog::MachineSource Source() {
        // Captures this, so the Machine has to outlive the dialog it feeds; the tests declare m
        // before d, which destroys d first.
        return [this]() -> const TMasin& { return *machine; };
    }
    std::string Alphabet() const { return machine->BlankAlphabet; }
};

// The numeric test (x1, ..., f) with both heads in their places.
TestRecord NumberTest(int taskType, std::initializer_list<std::int32_t> arguments, std::int32_t value) {
    // Each argument goes to both tuples and the value to the answer alone: {1, 2} with value 3
    // gives (1, 2) and (1, 2, 3). EncodeTuple fills the tape passed to it and returns the head
    // cell.
    NumberTuple initial, answer;
    for (std::int32_t x : arguments) {
        initial.Numbers[std::size_t(initial.Count++)] = x;
        answer.Numbers[std::size_t(answer.Count++)] = x;
    }
    answer.Numbers[std::size_t(answer.Count++)] = value;
    TestRecord test;
    test.TimeLimit = 100;
    test.InitialHead = EncodeTuple(taskType, initial, test.InitialTape);
    test.AnswerHead = EncodeTuple(taskType, answer, test.AnswerTape);
    return test;
}

QStringList Strings(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) list << QString::fromUtf8(text);
    return list;
}

// Replaces the whole text as a user would and ends with Return, which commits the field. An empty
// text leaves just the Backspace and Return, so the field is accepted empty. Serves number boxes
// and the frames' tape edits alike.
void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QStringList Boxes(TTestDialoog1& d) {
    QStringList texts;
    for (int i = 0; i < 5; ++i) texts << d.Edit[std::size_t(i)]->text();
    return texts;
}

QString FrameText(TKonfiguratsioon* frame) { return ToQ(frame->GetText()); }

void Open(TTestEntryDialog& d, const TestRecord& test) {
    // FTest goes in before show, because showing is what fills the controls from it. On a failed
    // check QVERIFY returns from this helper alone, and the calling test carries on.
    d.FTest = test;
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
}

}  // namespace

class TestEntryTest : public QObject {
    Q_OBJECT
private slots:
    void OpeningDerivesEverythingFromTheAnswer() {
        TestPlatform platform;
        Machine m(0);
        TTestDialoog1 d(m.Source());
        QCOMPARE(d.windowTitle(), QStringLiteral("Testi sisestamine"));
        QCOMPARE(d.Tag, 0);
        TestRecord test = NumberTest(0, {1, 2}, 3);
        test.InitialTape.fill(kBlank);  // the initial configuration follows the answer
        Open(d, test);
        QCOMPARE(d.Tag, 1);
        QCOMPARE(d.size(), QSize(537, 399));
        QCOMPARE(Boxes(d), Strings({"1", "2", "", "", "3"}));
        // On task type 0 a number n is a 0 followed by n ones, so 1, 2, 3 reads 0 1, 0 11, 0 111.
        QCOMPARE(FrameText(d.Konfiguratsioon1), QStringLiteral("010110111"));
        QCOMPARE(FrameText(d.Konfiguratsioon2), QStringLiteral("01011"));
        // The head belongs on the 0 that begins the last number: in 01011 that is cell 2, counted
        // from 0.
        QCOMPARE(d.Konfiguratsioon2->HeadCell(), 2);
        QVERIFY(d.Memo1->isHidden());
        QVERIFY(d.BitBtn1->isEnabled());
        QCOMPARE(d.focusWidget(), d.Edit[4]);
        QCOMPARE(d.Edit[5]->text(), QStringLiteral("100"));
        d.reject();
        QCOMPARE(d.Tag, 0);
    }

    // The boxes x1..x4 hold the given values ("" for an empty box), then f is typed and accepted.
    void NumberBoxes_data() {
        QTest::addColumn<int>("taskType");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("error");
        // Here a comma leads each number: 5, 3 and 8 in binary are 101, 11 and 1000. The value is
        // on the answer tape alone.
        QTest::newRow("binary sum") << 1 << Strings({"5", "3", "", "", "8"}) << Strings({"5", "3", "", "", "8"})
                                    << QStringLiteral(",101,11,1000") << QStringLiteral(",101,11") << QString();
        // Empty boxes are skipped, so 7 moves from x3 to x2. Without a value both tapes hold 0
        // with five ones and 0 with seven, 14 cells, and the missing value is reported.
        QTest::newRow("gap closes up") << 0 << Strings({"5", "", "7", "", ""}) << Strings({"5", "7", "", "", ""})
                                       << QStringLiteral("01111101111111") << QStringLiteral("01111101111111")
                                       << QStringLiteral("Puudu on arvutatava funktsiooni väärtus!");
        // With no arguments the initial tape is left blank, and that is the fault shown. The lone
        // 42 still goes to the answer tape in decimal.
        QTest::newRow("decimal value only")
            << 2 << Strings({"", "", "", "", "42"}) << Strings({"", "", "", "", "42"}) << QStringLiteral(",42")
            << QString() << QStringLiteral("Algkonfiguratsiooni lint ei tohi olla tühi!");
    }
    void NumberBoxes() {
        QFETCH(int, taskType);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, shown);
        QFETCH(QString, answer);
        QFETCH(QString, initial);
        QFETCH(QString, error);
        TestPlatform platform;
        Machine m(taskType);
        TTestDialoog1 d(m.Source());
        Open(d, NumberTest(taskType, {1, 2}, 3));
        for (int i = 0; i < 4; ++i) {
            if (boxes[i].isEmpty()) {
                d.FIntEdit[std::size_t(i)]->SetEmpty(true);
            } else {
                d.FIntEdit[std::size_t(i)]->SetValue(boxes[i].toInt());
            }
        }
        Type(d.Edit[4], boxes[4]);
        QCOMPARE(Boxes(d), shown);
        QCOMPARE(FrameText(d.Konfiguratsioon1), answer);
        QCOMPARE(FrameText(d.Konfiguratsioon2), initial);
        QCOMPARE(ToQ(TapeToText(m.Alphabet(), d.FTest.AnswerTape)), answer);
        QCOMPARE(d.Memo1->toPlainText(), error);
        QCOMPARE(d.Memo1->isVisible(), !error.isEmpty());
        QCOMPARE(d.BitBtn1->isEnabled(), error.isEmpty());
        QVERIFY(platform.messages.messages.empty());
    }

    void UnaryNumbersBeyondTheTapeKeepTheTest() {
        TestPlatform platform;
        Machine m(0);
        TTestDialoog1 d(m.Source());
        const TestRecord test = NumberTest(0, {1, 2}, 3);
        Open(d, test);
        // With 995, 2 and 3 the answer needs 996 + 3 + 4 = 1003 cells, one 0 for each number
        // included, which passes the limit of 1000.
        Type(d.Edit[0], QStringLiteral("995"));
        QCOMPARE(
            platform.messages.TextsUtf8(),
            (std::vector<std::string>{"Antud arvude korteezi lindil kujutamiseks\rkuluks rohkem kui 1000 sümbolit!"}));
        QVERIFY(platform.messages.messages[0].kind == MessageKind::Error);
        QCOMPARE(Boxes(d), Strings({"1", "2", "", "", "3"}));
        QVERIFY(TestRecordsEqual(d.FTest, test));
        QCOMPARE(FrameText(d.Konfiguratsioon1), QStringLiteral("010110111"));
    }

    void InitialFrameKeepsTheValue() {
        TestPlatform platform;
        Machine m(0);
        TTestDialoog1 d(m.Source());
        Open(d, NumberTest(0, {1, 2}, 3));
        QLineEdit* tape = d.Konfiguratsioon2->TapeEdit();
        Type(tape, QStringLiteral("01-011-0"));  // typed wrong: a gap, heads anywhere
        // Not numbers followed by blanks: only the head is taken, the answer stays.
        QCOMPARE(FrameText(d.Konfiguratsioon1), QStringLiteral("010110111"));
        // The initial tape no longer agrees with the answer, so no set of numbers is shown, not
        // even the unchanged value.
        QCOMPARE(Boxes(d), Strings({"", "", "", "", ""}));
        QCOMPARE(d.Memo1->toPlainText(), QStringLiteral("Algkonfiguratsiooni lint on lubamatul kujul!"));
        Type(tape, QStringLiteral("0101101"));
        // 0101101 reads as 1, 2, 1. The value 3 is kept from the answer, which becomes 1, 2, 1, 3
        // with the 3 in the f box rather than in x4.
        QCOMPARE(Boxes(d), Strings({"1", "2", "1", "", "3"}));
        QCOMPARE(FrameText(d.Konfiguratsioon1), QStringLiteral("01011010111"));
        QCOMPARE(d.Konfiguratsioon1->HeadCell(), 7);
        QCOMPARE(d.Konfiguratsioon2->HeadCell(), 5);
        QVERIFY(d.Memo1->isHidden());
    }

    void AnswerFrame_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("answerHead");
        // Two numbers: the initial configuration becomes the first one, both heads in their places.
        QTest::newRow("two numbers") << QStringLiteral("0111011") << Strings({"3", "", "", "", "2"})
                                     << QStringLiteral("0111") << 4;
        // A single number decides nothing: the initial configuration stays, the head is the frame's.
        QTest::newRow("value only") << QStringLiteral("011") << Strings({"", "", "", "", ""}) << QStringLiteral("01011")
                                    << 7;
    }
    void AnswerFrame() {
        QFETCH(QString, answer);
        QFETCH(QStringList, shown);
        QFETCH(QString, initial);
        QFETCH(int, answerHead);
        TestPlatform platform;
        Machine m(0);
        TTestDialoog1 d(m.Source());
        Open(d, NumberTest(0, {1, 2}, 3));
        // Cell 7 is set beforehand to tell the rows apart: two numbers must move the head to 4,
        // where the last 0 of 0111011 stands, while a single number must leave it on 7.
        d.Konfiguratsioon1->SetHeadCell(7);
        Type(d.Konfiguratsioon1->TapeEdit(), answer);
        // The last number is the value and those before it are arguments, so 0111011 gives x1 = 3
        // and f = 2. For 011 the boxes go empty, because the untouched initial tape 1, 2 does not
        // match it.
        QCOMPARE(Boxes(d), shown);
        QCOMPARE(FrameText(d.Konfiguratsioon2), initial);
        QCOMPARE(d.FTest.AnswerHead, answerHead);
        QCOMPARE(d.Konfiguratsioon1->HeadCell(), answerHead);
    }

    void CtrlEnterConfirmsOnlyAValidTest() {
        TestPlatform platform;
        Machine m(0);
        TTestDialoog1 d(m.Source());
        Open(d, NumberTest(0, {1, 2}, 3));
        // Typed but not yet accepted: Ctrl+Enter accepts it first, then finds the value missing.
        d.Edit[4]->setFocus();
        d.Edit[4]->clear();
        QTest::keyClick(d.Edit[4], Qt::Key_Return, Qt::ControlModifier);
        // The commit empties the value and disables the button, so Confirm has to leave the dialog
        // open.
        QVERIFY(d.isVisible());
        QVERIFY(d.Memo1->isVisible());
        QVERIFY(!d.BitBtn1->isEnabled());
        // Enter alone accepts the box and leaves the dialog open.
        QTest::keyClicks(d.Edit[4], QStringLiteral("4"));
        QTest::keyClick(d.Edit[4], Qt::Key_Return);
        QVERIFY(d.isVisible());
        QVERIFY(d.BitBtn1->isEnabled());
        d.Edit[5]->setFocus();
        d.Edit[5]->setText(QStringLiteral("77"));
        // The number pad's Enter with Shift added must confirm just as Ctrl+Return does.
        QTest::keyClick(d.Edit[5], Qt::Key_Enter, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // 77 was put in with setText and no Return of its own, so the commit before confirming has
        // to carry it into FTest.
        QCOMPARE(d.FTest.TimeLimit, 77);
        // Index 2 is the value, after the two arguments at 0 and 1.
        QCOMPARE(DecodeTuple(0, d.FTest.AnswerTape).Numbers[2], 4);
    }

    void EscapeCancelsAndHelpCommitsFirst() {
        TestPlatform platform;
        Machine m(0);
        TTestDialoog1 d(m.Source());
        Open(d, NumberTest(0, {1, 2}, 3));
        // setText leaves the 4 uncommitted, so finding it in FTest below shows that the help
        // button commits it.
        d.Edit[0]->setText(QStringLiteral("4"));
        d.BitBtn3->click();
        QCOMPARE(platform.help.topics, std::vector<std::string>{"TestiSisestamine1"});
        QCOMPARE(DecodeTuple(0, d.FTest.InitialTape).Numbers[0], 4);
        // Sent to a number box, not to the dialog, so it is the event filter that has to catch it.
        // FTest is not rolled back; the caller goes by the result.
        QTest::keyClick(d.Edit[1], Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void ResizingKeepsTheHeight() {
        TestPlatform platform;
        Machine m(0);
        TTestDialoog1 d(m.Source());
        Open(d, NumberTest(0, {1, 2}, 3));
        d.resize(800, 500);
        // Waits, since the window system may deliver the new size after resize returns.
        QTRY_COMPARE(d.width(), 800);
        QCOMPARE(d.height(), 399);
        // A quarter of 800 is 200: the first button is centred there and the others follow 200
        // apart.
        QCOMPARE(d.BitBtn1->x(), 200 - d.BitBtn1->width() / 2);
        QCOMPARE(d.BitBtn2->x(), d.BitBtn1->x() + 200);
        QCOMPARE(d.BitBtn3->x(), d.BitBtn2->x() + 200);
        QCOMPARE(d.GroupBox3->x() + d.GroupBox3->width(), 800 - d.GroupBox3->x());
        QCOMPARE(d.GroupBox4->x() + d.GroupBox4->width(), 800 - d.GroupBox3->x());
        QCOMPARE(d.ScrollBox1->width(), d.GroupBox3->width() - 2 * d.ScrollBox1->x());
        QCOMPARE(d.Memo1->width(), d.GroupBox4->width() - 2 * d.Memo1->x());
    }

    // The longest fault messages are readable whole: the line wraps, it never cuts the start.
    void TapeDialogShowsALongFaultWhole() {
        TestPlatform platform;
        Machine m(4);
        TTestDialoog2 d(m.Source());
        Open(d, MakeTest(m.Alphabet(), "01", 0, "01", 0, 50));
        d.show();
        // An empty answer tape beside a filled initial one brings up the long message this test is
        // after.
        Type(d.Konfiguratsioon1->TapeEdit(), QString());
        const QString message = d.Edit2->text();
        QCOMPARE(message, QStringLiteral("Õiget vastust sisaldava konfiguratsiooni lint ei tohi olla tühi!"));
        const QRect room = d.Edit2->contentsRect();
        // Lays the message out with word wrapping in the label's own width, which gives the space
        // the whole text takes; it must fit inside the label both ways.
        const QRect needed = d.Edit2->fontMetrics().boundingRect(room, int(Qt::TextWordWrap), message);
        QVERIFY2(needed.height() <= room.height() && needed.width() <= room.width(),
                 qPrintable(QString::number(needed.height())));
        QVERIFY(d.Edit2->isVisible());
    }

    void TapeDialogConfirmsEvenAFaultyTest() {
        TestPlatform platform;
        Machine m(3);
        TTestDialoog2 d(m.Source());
        QCOMPARE(d.Edit2->text(), QStringLiteral("Test ei tohi olla tühi!"));
        // The heads differ, 1 on the initial tape and 0 on the answer, so the checks at the end
        // would catch the frames being swapped.
        TestRecord test = MakeTest(m.Alphabet(), "01", 1, "01", 0, 50);
        Open(d, test);
        QCOMPARE(d.size(), QSize(537, 307));
        QVERIFY(d.Edit2->isHidden());
        QCOMPARE(d.focusWidget(), d.Edit1);
        QCOMPARE(d.Edit1->text(), QStringLiteral("50"));
        // The initial tape is not kept by the answer.
        Type(d.Konfiguratsioon1->TapeEdit(), QStringLiteral("10"));
        QCOMPARE(d.Edit2->text(), QStringLiteral("Testis pole ette nähtud algandmete säilimist!"));
        QCOMPARE(d.Edit2->toolTip(), d.Edit2->text());
        QVERIFY(d.Edit2->isVisible());
        // Both tapes blank.
        Type(d.Konfiguratsioon1->TapeEdit(), QString());
        Type(d.Konfiguratsioon2->TapeEdit(), QString());
        QCOMPARE(d.Edit2->text(), QStringLiteral("Test ei tohi olla tühi!"));
        QVERIFY(d.BitBtn1->isEnabled());
        d.Edit1->setFocus();
        // The field takes six characters, so seven nines are cut to 999999, the largest value its
        // range allows.
        d.Edit1->setText(QStringLiteral("9999999"));
        QTest::keyClick(d.Edit1, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.FTest.TimeLimit, 999999);
        QCOMPARE(d.FTest.AnswerHead, 0);
        QCOMPARE(d.FTest.InitialHead, 1);
        // A wholly blank tape is written by TapeToText as a single blank sign rather than as no
        // text.
        QCOMPARE(ToQ(TapeToText(m.Alphabet(), d.FTest.AnswerTape)), QStringLiteral("-"));
        d.BitBtn3->click();
        QCOMPARE(platform.help.topics, std::vector<std::string>{"TestiSisestamine2"});
    }
};

// QTEST_MAIN supplies the application object that widgets need, and the moc file is included
// because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestEntryTest)
#include "TestEntry_test.moc"
