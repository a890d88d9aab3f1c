// The Qt message boxes, the clipboard in code page 1257 and the text conversion at the edge.
#include "editor/platform/QtPlatform.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QtTest>

#include "core/text/Cp1257.h"
#include "editor/platform/QtText.h"

using namespace lindar;

// Checks that message boxes get their title, icon, captions and line breaks, that an interceptor
// takes the place of blocking execution, and that texts survive the way to the clipboard and
// through QString. Qt Test runs each private slot as a test of its own, except the _data slot,
// which supplies the rows for the test of the same name. The clipboard test reads and writes the
// application's real clipboard, so it needs the application object that QTEST_MAIN creates.
class QtPlatformTest : public QObject {
    Q_OBJECT
private slots:
    // The enums travel as int, so they need no metatype registration; the column names must match
    // the QFETCH names below.
    void BoxesHaveTheirTitlesIconsAndButtons_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("error") << int(MessageKind::Error) << int(MessageButtons::Ok) << QStringLiteral("Viga")
                               << int(QMessageBox::Critical) << QStringList{QStringLiteral("OK")};
        QTest::newRow("warning") << int(MessageKind::Warning) << int(MessageButtons::Ok) << QStringLiteral("Hoiatus")
                                 << int(QMessageBox::Warning) << QStringList{QStringLiteral("OK")};
        QTest::newRow("information") << int(MessageKind::Information) << int(MessageButtons::Ok)
                                     << QStringLiteral("Teade") << int(QMessageBox::Information)
                                     << QStringList{QStringLiteral("OK")};
        QTest::newRow("question") << int(MessageKind::Confirmation) << int(MessageButtons::YesNoCancel)
                                  << QStringLiteral("Kinnitus") << int(QMessageBox::Question)
                                  << QStringList{QStringLiteral("Jah"), QStringLiteral("Ei"),
                                                 QString::fromUtf8("Tühista")};
    }
    void BoxesHaveTheirTitlesIconsAndButtons() {
        QFETCH(int, kind);
        QFETCH(int, buttons);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(QStringList, captions);
        QMessageBox box;
        // The CR in the text must come out as a line feed, which the comparison of box.text()
        // checks.
        BuildMessageBox(box, MessageKind(kind), Cp("Esimene rida\rteine rida"), MessageButtons(buttons));
        QCOMPARE(box.windowTitle(), title);
        QCOMPARE(int(box.icon()), icon);
        QCOMPARE(box.text(), QStringLiteral("Esimene rida\nteine rida"));
        QStringList shown;
        for (QAbstractButton* b : box.buttons()) shown << b->text();
        // Both lists are sorted because the order of the box's buttons is not part of what is
        // tested, just their captions.
        shown.sort();
        captions.sort();
        QCOMPARE(shown, captions);
    }

    void InterceptorAnswersWithoutBlocking() {
        QtMessages messages;
        QString seen;
        messages.interceptor = [&](QMessageBox& box) {
            seen = box.text();
            return MessageAnswer::No;
        };
        QCOMPARE(messages.Show(MessageKind::Confirmation, Cp("Kas salvestada?"), MessageButtons::YesNoCancel),
                 MessageAnswer::No);
        QCOMPARE(seen, QStringLiteral("Kas salvestada?"));
    }

    void ClipboardCarriesCodePage1257() {
        QtClipboard clipboard;
        clipboard.SetText(Cp("Õun ja žürii"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("Õun ja žürii"));
        // The Chinese character has no place in code page 1257 and must become '?', while Š is
        // kept.
        QGuiApplication::clipboard()->setText(QString::fromUtf8("Šokk 中"));
        QCOMPARE(clipboard.GetText(), Cp("Šokk ?"));
    }

    // Every byte, also those the code page leaves undefined (0x81), comes back from a field unchanged.
    void TextConversionRoundTrips() {
        // The counter is an int: an unsigned char would wrap from 255 to 0 and never end the loop.
        // Byte 0x81 goes out as U+F781 and comes back as 0x81.
        for (int b = 0; b < 256; ++b) {
            const std::string byte(1, char(b));
            QCOMPARE(FromQ(ToQ(byte)), byte);
        }
        // U+FFFD lies outside U+F780 to U+F7FF, so it is not taken for an undefined byte and ends
        // as '?'.
        QCOMPARE(FromQ(QString::fromUtf8("\uFFFD")), std::string("?"));
    }
};

QTEST_MAIN(QtPlatformTest)
#include "QtPlatform_test.moc"
