// The whole-number field: key filter, acceptance with clamping, prefix, empty values and the range check.
#include "editor/tapeview/IntEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QtTest>
#include <vector>

#include "core/text/Cp1257.h"

using namespace lindar;

namespace {

// A field with a recorder of what OnValueChange reported.
struct Field {
    // Declared before intEdit, which takes its address: members are built in this order and
    // destroyed in reverse, so the line edit is there for the whole life of intEdit.
    QLineEdit edit;
    TIntEdit intEdit{&edit};
    // Grows in step with firedEmpty: entry i of both lists comes from the same report.
    std::vector<std::int64_t> fired;
    std::vector<bool> firedEmpty;
    Field() {
        // Value and emptiness are read from the sender at the moment of the report, so later
        // changes do not alter the record. The lambda holds this, so a Field has to stay where it
        // was built.
        intEdit.OnValueChange = [this](TIntEdit& sender) {
            fired.push_back(sender.Value());
            firedEmpty.push_back(sender.IsEmpty());
        };
    }
    // Replaces the text by real key events, so the keys pass the field's key filter, which a plain
    // setText would bypass. Nothing is accepted yet; that takes Enter or Leave afterwards.
    void Type(const QString& keys) {
        edit.clear();
        QTest::keyClicks(&edit, keys);
    }
    void Enter() { QTest::keyClick(&edit, Qt::Key_Return); }
    // Sends the focus-out event straight to the line edit, so the tests need neither a shown
    // window nor real focus, and can choose the reason that decides whether the text is accepted.
    void Leave(Qt::FocusReason reason = Qt::TabFocusReason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(&edit, &out);
    }
};

}  // namespace

// Qt Test runs each private slot as a test of its own; a slot named with _data fills the table for
// the slot of the same name, which then runs once per row and fetches its columns by name. Each
// run builds its own field, so no text, range or record carries over from one to the next.
class IntEditTest : public QObject {
    Q_OBJECT
private slots:
    // SetRange takes the maximum, the minimum and then the value, so 999, 0, 7 shows 7. The typed
    // 1234 is above 999: text, report and Value must all agree on the clamped number, and there
    // must be one report.
    void TypedValueIsClampedShownAndReported() {
        Field f;
        f.intEdit.SetRange(999, 0, 7);
        f.intEdit.SetPrefix("q");
        QCOMPARE(f.edit.text(), QStringLiteral("q7"));
        f.Type(QStringLiteral("1234"));
        f.Enter();
        QCOMPARE(f.edit.text(), QStringLiteral("q999"));
        QCOMPARE(f.fired, std::vector<std::int64_t>{999});
        QCOMPARE(f.intEdit.Value(), 999);
    }

    void KeyFilter_data() {
        QTest::addColumn<qint64>("min");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("minus refused without negative values") << qint64(0) << QStringLiteral("-12") << "12";
        QTest::newRow("minus taken with negative values") << qint64(-999999) << QStringLiteral("-12") << "-12";
        // The negative minimum lets a minus through here, yet plus, space, point and letters must
        // still be dropped, which leaves the 1 and the 2.
        QTest::newRow("letters and signs refused") << qint64(-5) << QStringLiteral("a1+b 2.x") << "12";
        // The \r stands for the Enter key in the middle of typing: 4, Enter, 5 has to end as 45.
        QTest::newRow("enter is not typed") << qint64(0) << QStringLiteral("4\r5") << "45";
    }
    void KeyFilter() {
        QFETCH(qint64, min);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        Field f;
        f.intEdit.SetRange(9999999, min, 0);
        // SetRange has put the value 0 into the field; left there, it would mix with the typed
        // keys.
        f.edit.clear();
        for (QChar c : keys) {
            if (c == u'\r') {
                // Enter accepts the text typed so far; the field then holds it in standard form.
                f.Enter();
                // Puts the cursor behind the accepted text and drops any selection, so the next
                // key extends the text instead of replacing it.
                f.edit.end(false);
            } else {
                QTest::keyClicks(&f.edit, QString(c));
            }
        }
        QCOMPARE(f.edit.text(), shown);
        // Backspace has to get through the filter although it is no digit: -12 becomes -1.
        QTest::keyClick(&f.edit, Qt::Key_Backspace);
        QCOMPARE(f.edit.text(), shown.chopped(1));
    }

    // The line edit's own Ctrl bindings do nothing in the field: the value stays as typed.
    void ControlKeysDoNotEditTheField_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+U clears the line") << int(Qt::Key_U);
        QTest::newRow("Ctrl+K cuts to the end") << int(Qt::Key_K);
        QTest::newRow("Ctrl+Z undoes") << int(Qt::Key_Z);
        QTest::newRow("Ctrl+X cuts") << int(Qt::Key_X);
        QTest::newRow("Ctrl+V pastes") << int(Qt::Key_V);
        QTest::newRow("Ctrl+A selects all") << int(Qt::Key_A);
    }
    void ControlKeysDoNotEditTheField() {
        QFETCH(int, key);
        Field f;
        f.edit.show();
        f.edit.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.edit));
        f.intEdit.SetRange(999999, 0, 0);
        // Gives Ctrl+V something to paste; with an empty clipboard that row would pass even if
        // pasting worked.
        QGuiApplication::clipboard()->setText(QStringLiteral("77"));
        f.Type(QStringLiteral("123"));
        // With the cursor after the 1, Ctrl+K would have 23 to cut. At the end of the line it
        // would have nothing to remove, and the row would prove nothing.
        f.edit.setCursorPosition(1);
        // As the window system sends them: Ctrl with a letter carries the control character as its text.
        const auto control = [&](int letter) {
            // The offset from A gives the control character: 1 for Ctrl+A, 24 for Ctrl+X, 26 for
            // Ctrl+Z.
            QTest::sendKeyEvent(QTest::Click, &f.edit, Qt::Key(letter), QString(QChar(letter - Qt::Key_A + 1)),
                                Qt::ControlModifier);
        };
        control(key);
        control(Qt::Key_X);  // a selection made by Ctrl+A would go here
        QCOMPARE(f.edit.text(), QStringLiteral("123"));
        // The cursor still stands after the 1, where Backspace would leave 23. From the end it
        // leaves 12, which shows that ordinary editing keys still work after the refused ones.
        QTest::keyClick(&f.edit, Qt::Key_End);
        QTest::keyClick(&f.edit, Qt::Key_Backspace);
        QCOMPARE(f.edit.text(), QStringLiteral("12"));
        QVERIFY(f.fired.empty());
    }

    // Text that gives no number reads as the minimum, here -50, and not as the value 3 the field
    // held before. A number that can be read is clamped to -50..999.
    void TextIsReadFromItsDigitsAndMinusSigns_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("prefix only") << "q" << qint64(-50) << "q-50";
        QTest::newRow("nothing") << "" << qint64(-50) << "q-50";
        QTest::newRow("misplaced minus") << "q1-2" << qint64(-50) << "q-50";
        QTest::newRow("two minus signs") << "--5" << qint64(-50) << "q-50";
        // Twenty nines do not fit a signed 64-bit number, so this counts as unreadable and gives
        // the minimum, not the maximum.
        QTest::newRow("overflow") << "99999999999999999999" << qint64(-50) << "q-50";
        QTest::newRow("pasted junk around digits") << "a1b2" << qint64(12) << "q12";
        QTest::newRow("leading zeros") << "q0042" << qint64(42) << "q42";
        QTest::newRow("negative") << "q-7" << qint64(-7) << "q-7";
        QTest::newRow("below the range") << "-1000000" << qint64(-50) << "q-50";
        // The largest signed 64-bit number can still be read, so unlike the overflow row it is
        // clamped to the maximum.
        QTest::newRow("largest number") << "9223372036854775807" << qint64(999) << "q999";
    }
    void TextIsReadFromItsDigitsAndMinusSigns() {
        QFETCH(QString, text);
        QFETCH(qint64, value);
        QFETCH(QString, shown);
        Field f;
        // No row ends at 3, so each one is a change and must be reported exactly once.
        f.intEdit.SetRange(999, -50, 3);
        f.intEdit.SetPrefix("q");
        // setText sends no key events, so characters the key filter would refuse get into the
        // field, as they would by pasting.
        f.edit.setText(text);
        f.intEdit.Accept();
        QCOMPARE(f.intEdit.Value(), value);
        QCOMPARE(f.edit.text(), shown);
        QCOMPARE(f.fired.size(), size_t(1));
    }

    void MaximumLengthRisesToWhatTheRangeNeeds_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<qint64>("min");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<int>("after");
        // 9999999 has seven digits, and -999999 also takes seven characters with its minus.
        QTest::newRow("raised for the maximum") << 3 << qint64(-999999) << qint64(9999999) << 7;
        // Here the minimum decides: the maximum 5 needs one character, -999999 needs seven.
        QTest::newRow("raised for a negative minimum") << 2 << qint64(-999999) << qint64(5) << 7;
        QTest::newRow("never lowered") << 9 << qint64(0) << qint64(999) << 9;
        QTest::newRow("zero needs one") << 0 << qint64(0) << qint64(0) << 1;
    }
    void MaximumLengthRisesToWhatTheRangeNeeds() {
        QFETCH(int, before);
        QFETCH(qint64, min);
        QFETCH(qint64, max);
        QFETCH(int, after);
        QLineEdit edit;
        TIntEdit intEdit(&edit);
        // Set after the TIntEdit is attached, so the row's own length is the starting point for
        // SetRange.
        edit.setMaxLength(before);
        intEdit.SetRange(max, min, 0);
        QCOMPARE(edit.maxLength(), after);
    }

    // The prefix needs room of its own, or the line edit would cut the number shown after it.
    void PrefixIsNeverCutByTheMaximumLength() {
        QLineEdit edit;
        // Room for 999 and nothing more; with the prefix the text has four characters, so the last
        // 9 would be lost if the limit stayed at three.
        edit.setMaxLength(3);
        TIntEdit intEdit(&edit);
        intEdit.SetRange(999, 0, 999);
        intEdit.SetPrefix(Cp("š"));
        QCOMPARE(edit.text(), QString::fromUtf8("š999"));
    }

    void EnterOnAnUnchangedValue_data() {
        QTest::addColumn<bool>("alwaysFires");
        QTest::addColumn<int>("fires");
        QTest::newRow("fires once") << false << 1;
        QTest::newRow("fires on every enter") << true << 2;
    }
    // The first Enter turns 0 into 12 and is reported in both rows. The second finds 12 unchanged,
    // so it is reported only when EnterAlwaysFires is set.
    void EnterOnAnUnchangedValue() {
        QFETCH(bool, alwaysFires);
        QFETCH(int, fires);
        Field f;
        f.intEdit.SetRange(999999, 0, 0);
        f.intEdit.SetEnterAlwaysFires(alwaysFires);
        f.Type(QStringLiteral("12"));
        f.Enter();
        f.Enter();
        QCOMPARE(int(f.fired.size()), fires);
        // Leaving the field with the same value never fires, whatever Enter does.
        f.Leave();
        QCOMPARE(int(f.fired.size()), fires);
    }

    void EmptyFieldIsAValueOfItsOwn() {
        Field f;
        f.intEdit.SetRange(999999999, 0, 5);
        f.intEdit.SetAllowEmpty(true);
        QVERIFY(f.fired.empty());
        f.edit.clear();
        f.Leave();
        // Leaving a second time while still empty is no change, so one report is expected for the
        // two calls.
        f.Leave();
        QCOMPARE(f.firedEmpty, std::vector<bool>{true});
        QVERIFY(f.intEdit.IsEmpty());
        // The old value typed again is news after an empty field.
        f.Type(QStringLiteral("5"));
        f.Leave();
        // The first 5 was reported while the field was empty: Value keeps the old number then, so
        // a handler has to ask IsEmpty to tell the two reports apart.
        QCOMPARE(f.fired, (std::vector<std::int64_t>{5, 5}));
        QCOMPARE(f.firedEmpty, (std::vector<bool>{true, false}));
        f.intEdit.SetEmpty(true);
        QCOMPARE(f.edit.text(), QString());
        QVERIFY(f.intEdit.IsEmpty());
        // Emptying the field from the program with SetEmpty adds no report.
        QCOMPARE(f.fired.size(), size_t(2));
        // Without AllowEmpty an empty field reads as the minimum.
        f.intEdit.SetAllowEmpty(false);
        QCOMPARE(f.edit.text(), QStringLiteral("0"));
        // The last entry was 5 before, so a 0 here means that turning AllowEmpty off on an empty
        // field does report the new value.
        QCOMPARE(f.fired.back(), 0);
        QVERIFY(!f.intEdit.IsEmpty());
    }

    void ProgramSettingsNeverFire() {
        Field f;
        f.intEdit.SetRange(999, 0, 0);
        // 5000 is clamped to 999. The lower minimum then changes nothing, and the maximum of 20
        // pulls the value down to 20, all without a report.
        f.intEdit.SetValue(5000);
        QCOMPARE(f.edit.text(), QStringLiteral("999"));
        QCOMPARE(f.intEdit.Value(), 999);
        f.intEdit.SetMinValue(-10);
        f.intEdit.SetMaxValue(20);
        QCOMPARE(f.intEdit.Value(), 20);
        f.intEdit.SetPrefix("q");
        QCOMPARE(f.edit.text(), QStringLiteral("q20"));
        QVERIFY(f.fired.empty());
    }

    void OnlyMovingToAnotherControlAccepts() {
        Field f;
        f.Type(QStringLiteral("42"));
        // A popup such as a context menu, or another window becoming active, takes the focus only
        // for a while, so the typed 42 stays unaccepted until the mouse moves the focus to another
        // control.
        f.Leave(Qt::PopupFocusReason);
        f.Leave(Qt::ActiveWindowFocusReason);
        QVERIFY(f.fired.empty());
        f.Leave(Qt::MouseFocusReason);
        QCOMPARE(f.fired, std::vector<std::int64_t>{42});
    }

    // A focused line edit reports losing the focus while it is being destroyed; nothing may be read then.
    void DestroyingTheFocusedEditBoxFiresNothing() {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        TIntEdit intEdit(edit);
        int fired = 0;
        intEdit.OnValueChange = [&](TIntEdit&) { ++fired; };
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        // Leaves typed text that has not been accepted, so that a focus loss during the deletion
        // would have something to report.
        QTest::keyClicks(edit, QStringLiteral("42"));
        delete edit;
        QCOMPARE(fired, 0);
        // Once its line edit is gone, the TIntEdit has to give a null Edit instead of a dangling
        // pointer.
        QVERIFY(!intEdit.Edit());
    }

    void ReversedRangeIsRefused() {
        Field f;
        f.intEdit.SetRange(10, 1, 4);
        try {
            // Maximum 1 lies below minimum 5. The call must throw before it changes anything:
            // range, value and shown text are all compared with the earlier 10, 1, 4.
            f.intEdit.SetRange(1, 5, 3);
            QFAIL("no error");
        } catch (const EInvalidOperation& e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("VIGA: MinValue < MaxValue !!!"));
        }
        QCOMPARE(f.intEdit.MinValue(), 1);
        QCOMPARE(f.intEdit.MaxValue(), 10);
        QCOMPARE(f.intEdit.Value(), 4);
        QCOMPARE(f.edit.text(), QStringLiteral("4"));
    }

    void AttachingLeavesTheOldEditBox() {
        Field f;
        QLineEdit other;
        f.intEdit.SetRange(999, 0, 9);
        f.intEdit.SetEnterAlwaysFires(true);
        // Attaching starts afresh: maximum 100, EnterAlwaysFires off and 0 shown, whatever was set
        // for the old line edit. The OnValueChange handler stays, as the last comparison shows.
        f.intEdit.Attach(&other);
        QCOMPARE(f.intEdit.MaxValue(), 100);
        QVERIFY(!f.intEdit.EnterAlwaysFires());
        QCOMPARE(other.text(), QStringLiteral("0"));
        // The old line edit takes the letter x again and its Enter reports nothing, so neither the
        // key filter nor the acceptance is still tied to it.
        f.Type(QStringLiteral("x7"));
        f.Enter();
        QCOMPARE(f.edit.text(), QStringLiteral("x7"));
        QVERIFY(f.fired.empty());
        QTest::keyClicks(&other, QStringLiteral("5"));
        QTest::keyClick(&other, Qt::Key_Return);
        QCOMPARE(f.fired, std::vector<std::int64_t>{5});
    }
};

// Supplies main with an application object. The .moc file has to be included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(IntEditTest)
#include "IntEdit_test.moc"
