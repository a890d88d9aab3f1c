// The machine properties dialog: its checks and their boxes, key filters, applying, help and the export.
#include "editor/machine/MasinaOmadused.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/text/Cp1257.h"
#include "editor/platform/QtText.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"

using namespace lindar;

namespace {

// Runs `script` inside the modal loop; a dialog it leaves open is closed after a while.
void WhileShown(QDialog& dialog, std::function<void()> script) {
    // Must be called before ShowNew or ShowEdit: the zero timer fires only once the dialog's modal
    // loop is running. The script is captured by value because this function returns before it
    // runs, while whatever the script itself captures by reference has to live until the dialog
    // closes.
    QTimer::singleShot(0, &dialog, [script] { script(); });
    // Without this a script that fails halfway would leave the test waiting in the modal loop
    // forever. Rejecting also makes a test that expects Accepted fail.
    QTimer::singleShot(5000, &dialog, [&dialog] { dialog.reject(); });
}

// A negative type keeps the current selection. The type is set before the alphabet, so the text
// given here is what stands in Edit1 whatever the choice of type puts there.
void Fill(TMODialog& d, int type, const QString& alphabet, const QString& letters, const QString& description) {
    if (type >= 0) d.ComboBox1->setCurrentIndex(type);
    d.Edit1->setText(alphabet);
    d.Edit2->setText(letters);
    d.SetMemoFirstLine(description);
}

// Types each character as a key press with its text, also characters outside ASCII.
void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        // Qt's key codes for ASCII letters are those of the capitals, so 'a' is sent as Key_A
        // (0x41). A character such as 'õ' goes out as Key_unknown and is carried by the event's
        // text alone.
        const Qt::Key key = c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(c), Qt::NoModifier);
    }
}

}  // namespace

// Most tests queue a script with WhileShown, enter the modal loop through ShowNew or ShowEdit, and
// check the result after the loop has ended. Messages and help calls go to a TestPlatform, which
// records them instead of opening boxes.
class MasinaOmadusedTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row. NewMachineIsMadeAndBound changes the
    // application-wide defaults, which would otherwise carry over into the later tests.
    void init() { AppValues() = ApplicationValues{}; }

    void NewMachineChecks_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("alphabet");
        QTest::addColumn<QString>("letters");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const int error = int(MessageKind::Error);
        // Type 2 wants 12 symbols and "-,012345678" has 11: the blank, the comma and the nine
        // digits 0 to 8.
        QTest::newRow("decimal needs 12") << 2 << QStringLiteral("-,012345678") << QStringLiteral("qLCR") << error
                                          << QStringLiteral("[Tühik+Tahestik] peab sisaldama täpselt 12 märki!");
        QTest::newRow("at least 2") << 4 << QStringLiteral("-") << QStringLiteral("qLCR") << error
                                    << QStringLiteral("[Tühik+Tahestik] peab sisaldama vähemalt 2 märki!");
        QTest::newRow("repeated symbol") << 3 << QStringLiteral("-aa") << QStringLiteral("qLCR") << error
                                         << QStringLiteral("Tühik+tähestik kõik märgid peavad olema erinevad!");
        // The alphabet is valid for type 0, so only the letters are at fault: "qLL" has three of
        // the four. Its repeated L is not reported, since the expected message is about the count
        // alone.
        QTest::newRow("letters only") << 0 << QStringLiteral("-01") << QStringLiteral("qLL") << error
                                      << QStringLiteral("Tähiseid peab olema täpselt 4!");
        // Two faults at once: "-0" has two of three symbols, and "q1CR" has the right length but
        // holds a digit. They come in one box, joined by \r, and its kind is Confirmation where a
        // single fault gives Error.
        QTest::newRow("both, on two lines")
            << 0 << QStringLiteral("-0") << QStringLiteral("q1CR") << int(MessageKind::Confirmation)
            << QStringLiteral("[Tühik+Tahestik] peab sisaldama täpselt 3 märki!\rKõik tähised peavad olema tähed!");
    }
    void NewMachineChecks() {
        QFETCH(int, type);
        QFETCH(QString, alphabet);
        QFETCH(QString, letters);
        QFETCH(int, kind);
        QFETCH(QString, message);
        TestPlatform platform;
        auto old = TMasin::CreateNew(0, "-01", "qLCR", "");
        auto situation = TSituatsioon::Create(*old);
        TMODialog dialog;
        std::unique_ptr<TMasin> made;
        bool stayedOpen = false;
        WhileShown(dialog, [&] {
            Fill(dialog, type, alphabet, letters, QString());
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            // The click is handled synchronously, so visibility read right here tells whether the
            // fault kept the dialog open. It has to be read before reject(), which hides the
            // dialog in any case.
            stayedOpen = dialog.isVisible();
            dialog.reject();
        });
        QCOMPARE(dialog.ShowNew(*situation, made), int(QDialog::Rejected));
        QVERIFY(stayedOpen);
        QVERIFY(!made);
        QCOMPARE(platform.messages.messages.size(), std::size_t{1});
        QCOMPARE(int(platform.messages.messages[0].kind), kind);
        QCOMPARE(ToQ(platform.messages.messages[0].text), message);
        // Compares addresses: after a refused OK the situation must still refer to the very same
        // old machine, not to an equal one.
        QCOMPARE(&situation->Machine(), old.get());
    }

    void NewMachineIsMadeAndBound() {
        TestPlatform platform;
        AppValues().DefaultTaskType = 1;
        // Differs from the old machine's "qLCR", so finding "sVPO" in the dialog proves that the
        // letters come from the defaults and not from the machine being replaced.
        AppValues().DefaultLetters = "sVPO";
        auto old = TMasin::CreateNew(1, "-,01", "qLCR", "");
        auto situation = TSituatsioon::Create(*old);
        TMODialog dialog;
        std::unique_ptr<TMasin> made;
        QString offeredAlphabet, offeredLetters;
        bool oneWay = false, typeEnabled = false;
        WhileShown(dialog, [&] {
            // The offered values are copied before the script touches the controls, because the
            // comparisons run only after the dialog has closed.
            offeredAlphabet = dialog.Edit1->text();
            offeredLetters = dialog.Edit2->text();
            oneWay = dialog.CheckBox1->isChecked();
            typeEnabled = dialog.ComboBox1->isEnabled();
            // Choosing another type offers its default blank+alphabet.
            dialog.ComboBox1->setCurrentIndex(4);
            // QComboBox emits activated only for a choice made by the user, not for
            // setCurrentIndex, so the signal is sent by hand.
            emit dialog.ComboBox1->activated(4);
            dialog.SetMemoFirstLine(QStringLiteral("  Liitmine  "));
            // No button is clicked in this test: Return pressed in the memo has to confirm the
            // dialog instead of starting a new line.
            QTest::keyClick(dialog.Memo1, Qt::Key_Return);
        });
        QCOMPARE(dialog.ShowNew(*situation, made), int(QDialog::Accepted));
        QCOMPARE(offeredAlphabet, QStringLiteral("-,01"));
        QCOMPARE(offeredLetters, QStringLiteral("sVPO"));
        QVERIFY(oneWay);
        QVERIFY(typeEnabled);
        QVERIFY(made);
        QCOMPARE(int(made->TaskType), 4);
        QCOMPARE(made->BlankAlphabet, std::string("-,01"));
        QCOMPARE(made->Letters, std::string("sVPO"));
        QCOMPARE(&situation->Machine(), made.get());
        QVERIFY(platform.messages.messages.empty());
    }

    void EditKeepsTheLengthAndRenamesSymbols() {
        TestPlatform platform;
        auto machine = TMasin::CreateNew(0, "-01", "qLCR", "");
        machine->SetCellText(1, 1, kNewRecord, "1q1R");
        // Taken after the cell was filled, so the later comparison covers only what the dialog
        // does: renaming a symbol must leave the table version as it was.
        const int version = machine->TableVersion;
        TMODialog dialog;
        std::vector<std::string> firstTry;
        WhileShown(dialog, [&] {
            QVERIFY(!dialog.ComboBox1->isEnabled());
            dialog.Edit1->setText(QStringLiteral("-01a"));
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
            // Copied between the two clicks, so it holds only what the first attempt reported:
            // "-01a" has four symbols where type 0 takes three.
            firstTry = platform.messages.TextsUtf8();
            dialog.Edit1->setText(QStringLiteral("-0a"));
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(dialog.ShowEdit(*machine), int(QDialog::Accepted));
        QCOMPARE(firstTry, std::vector<std::string>{"[Tühik+Tahestik] peab sisaldama täpselt 3 märki!"});
        QCOMPARE(machine->BlankAlphabet, std::string("-0a"));
        // Symbols are renamed by position: changing "-01" to "-0a" turns the third symbol from 1
        // into a, and the command entered as "1q1R" now writes a.
        QCOMPARE(machine->CommandText(1, 1), std::string(" a q1  R"));
        QCOMPARE(machine->TableVersion, version);
        QVERIFY(machine->CanUndo());
    }

    void KeyFiltersDropWhatCannotBeASymbolOrLetter() {
        TMODialog dialog;
        dialog.show();
        dialog.Edit1->clear();
        TypeText(dialog.Edit1, QStringLiteral("- ?a§1õ"));
        // The space, '?' and '§' are dropped, while the non-ASCII letter 'õ' passes as a symbol.
        QCOMPARE(dialog.Edit1->text(), QStringLiteral("-a1õ"));
        dialog.Edit2->clear();
        TypeText(dialog.Edit2, QStringLiteral("q1L-CÜ"));
        // The letters field is stricter than the alphabet field: the digit and '-' are refused
        // here, although both are accepted as symbols above.
        QCOMPARE(dialog.Edit2->text(), QStringLiteral("qLCÜ"));
        // Editing keys must get through the filter although they are not letters; otherwise a
        // typed letter could not be deleted.
        QTest::keyClick(dialog.Edit2, Qt::Key_Backspace);
        QCOMPARE(dialog.Edit2->text(), QStringLiteral("qLC"));
    }

    void HelpOpensTheTopicOfTheSelectedType() {
        TestPlatform platform;
        TMODialog dialog;
        dialog.ComboBox1->setCurrentIndex(2);
        QTest::mouseClick(dialog.BitBtn3, Qt::LeftButton);
        // Topics count from 1 and the combo box from 0, so index 2 opens "Tyyp3".
        QCOMPARE(platform.help.topics, std::vector<std::string>{"Tyyp3"});
    }

    void ExportWritesTheMessageTableWhenAskedFor() {
        TestPlatform platform;
        TempDir dir;
        const std::string path = dir.File("teated.txt");
        auto machine = TMasin::CreateNew(0, "-01", "qLCR", "");
        auto situation = TSituatsioon::Create(*machine);
        TMODialog dialog;
        WhileShown(dialog, [&] {
            // The file name is what follows the marker, without the spaces around it: the question
            // checked below ends exactly with the path, although two spaces are typed after it.
            dialog.SetMemoFirstLine(QStringLiteral("Masin #Teated: ") + PathToQ(path) + QStringLiteral("  "));
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(dialog.ShowEdit(*machine), int(QDialog::Accepted));
        QCOMPARE(platform.messages.messages.size(), std::size_t{1});
        QCOMPARE(platform.messages.messages[0].kind, MessageKind::Confirmation);
        QCOMPARE(platform.messages.messages[0].text, Cp("Kas soovite teadete massiivi faili\r") + path);
        const auto text = ReadWholeFile(path);
        // Stops the test if no file was written, before the result is dereferenced.
        QVERIFY(text);
        int lines = 0;
        ForEachLine(*text, [&](std::string_view) { ++lines; });
        // The exact length of the exported table; a change in its number of lines has to be
        // followed here.
        QCOMPARE(lines, 67);

        // A marker with no name after it asks nothing.
        TestPlatform quiet;
        // Each showing needs its own script, as the timers fire once. ShowEdit offers the
        // description accepted the first time, so the script must replace it, or the earlier path
        // would bring up the question again.
        WhileShown(dialog, [&] {
            dialog.SetMemoFirstLine(QStringLiteral("Masin #Teated:   "));
            QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
        });
        QCOMPARE(dialog.ShowEdit(*machine), int(QDialog::Accepted));
        QVERIFY(quiet.messages.messages.empty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc file is included because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(MasinaOmadusedTest)
#include "MasinaOmadused_test.moc"
