// The application set-up: the desktop entry's name and the icon for the window system, and Qt's own dialogs,
// buttons and text-field menus in Estonian, with no text of theirs left untranslated.
#include "editor/app/AppSetup.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include "testsupport/TempDir.h"

using namespace lindar;

namespace {

// Asked only for what the program's translation leaves untranslated, being installed before it.
class UntranslatedRecorder : public QTranslator {
public:
    // A translator with no file loaded reports itself empty. This one answers from code, so it
    // must say otherwise to be treated as a real translator when installed.
    bool isEmpty() const override { return false; }
    // Qt calls this on a const object, so the list it fills is mutable. Each text is noted once,
    // together with its context, which tells where a missing translation belongs.
    QString translate(const char* context, const char* source, const char*, int) const override {
        const QString text = QString::fromUtf8(context) + QStringLiteral(": ") + QString::fromUtf8(source);
        // Shortcut keys keep Qt's names ("Ctrl+U", "Alt+Left"), as the menus show them.
        if (qstrcmp(context, "QShortcut") != 0 && !QByteArray(source).startsWith("Alt+") && !missed.contains(text))
            missed << text;
        // A null string means "no translation here", so Qt goes on to the source text and the
        // recorder changes nothing on screen.
        return {};
    }
    mutable QStringList missed;
};

// Opens the widget's context menu and closes it again.
void OpenContextMenu(QWidget* widget) {
    // The timer is set before the event is sent because a menu may run its own event loop and not
    // return until closed. The timer then fires inside that loop. If no menu appeared, nothing is
    // closed.
    QTimer::singleShot(0, [] {
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &event);
}

QString LabelText(QWidget& dialog, const char* name) {
    auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    // A missing label yields a text naming it, so the comparison fails with a readable message
    // rather than through a null pointer.
    return label ? label->text() : QStringLiteral("(no label %1)").arg(QString::fromLatin1(name));
}

}  // namespace

// Qt Test runs the slots in the order they are declared, after initTestCase. All of them share the
// recorder, so texts missed in the earlier tests also count in the final check of the last one.
class AppSetupTest : public QObject {
    Q_OBJECT
    UntranslatedRecorder FRecorder;

private slots:
    void initTestCase() {
        // Qt asks the translator installed last first. Installed before SetUpApplication, the
        // recorder is reached only when the Estonian translation has no answer; in the opposite
        // order it would record every text.
        QCoreApplication::installTranslator(&FRecorder);
        SetUpApplication();
        FRecorder.missed.clear();  // asked before the program's translation was there
    }

    void NamesTheDesktopEntryAndTheIcon() {
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("lindar"));
        QVERIFY(!QApplication::windowIcon().isNull());
        // A window without an icon of its own takes the application's, so this shows that the icon
        // reaches ordinary windows.
        QWidget window;
        QVERIFY(!window.windowIcon().isNull());
    }

    void StandardButtonsAreEstonian() {
        // button() returns null for a button the box was not given, so each one compared below
        // must be listed here.
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No | QDialogButtonBox::Save | QDialogButtonBox::Open);
        QCOMPARE(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Tühista"));
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Jah"));
        QCOMPARE(box.button(QDialogButtonBox::No)->text(), QStringLiteral("&Ei"));
        QCOMPARE(box.button(QDialogButtonBox::Save)->text(), QStringLiteral("Salvesta"));
        QCOMPARE(box.button(QDialogButtonBox::Open)->text(), QStringLiteral("Ava"));
    }

    void FileFontAndColourDialogsAreEstonian() {
        TempDir dir;
        dir.Write("a.lnd", "x");
        QFileDialog files(nullptr, QStringLiteral("Ava"), QString::fromStdString(dir.Path()));
        // A native dialog would have no Qt labels or buttons to find, so Qt's own widget dialog is
        // asked for before it is shown.
        files.setOption(QFileDialog::DontUseNativeDialog, true);
        files.show();
        QCOMPARE(LabelText(files, "lookInLabel"), QStringLiteral("Otsi kaustast:"));
        QCOMPARE(LabelText(files, "fileNameLabel"), QStringLiteral("Faili &nimi:"));
        QCOMPARE(LabelText(files, "fileTypeLabel"), QStringLiteral("Faili tüüp:"));
        auto* buttons = files.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        // The file dialog puts its own text on this button, hence the "&" that the standard button
        // above lacks.
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Ava"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Tühista"));

        QFontDialog font;
        font.setOption(QFontDialog::DontUseNativeDialog, true);
        QCOMPARE(font.windowTitle(), QStringLiteral("Vali kirjastiil"));
        QColorDialog colour;
        colour.setOption(QColorDialog::DontUseNativeDialog, true);
        QCOMPARE(colour.windowTitle(), QStringLiteral("Vali värv"));
    }

    void TextFieldMenusAreEstonian() {
        QLineEdit edit(QStringLiteral("abc"));
        // The caller owns the menu returned, so it is held in a unique_ptr.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList items;
        // An action's text may carry its shortcut after a tab; only the part before the tab is
        // compared. Comparing the whole list also fixes the order of the items and catches extra
        // ones.
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) items << action->text().section(QLatin1Char('\t'), 0, 0);
        QCOMPARE(items, (QStringList{QStringLiteral("&Tühista"), QStringLiteral("T&aasta"), QStringLiteral("&Lõika"),
                                     QStringLiteral("&Kopeeri"), QStringLiteral("&Paigalda"), QStringLiteral("Kustuta"),
                                     QStringLiteral("Vali kõik")}));
    }

    // Goes through the dialogs, the message box and the context menus that the program shows; whatever Qt
    // asks to translate on the way must have an Estonian text.
    void NothingIsLeftInEnglish() {
        TempDir dir;
        dir.Write("a.lnd", "x");
        // A folder beside the file gives the views both kinds of entry.
        QDir(QString::fromStdString(dir.Path())).mkdir(QStringLiteral("kaust"));
        // Opening and saving are both tried, since the dialog's texts depend on its mode.
        for (const bool save : {false, true}) {
            QFileDialog files(nullptr, QStringLiteral("Ava"), QString::fromStdString(dir.Path()));
            files.setOption(QFileDialog::DontUseNativeDialog, true);
            files.setNameFilter(QStringLiteral("Turingi masinad (*.lnd)"));
            files.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            files.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            files.show();
            for (QToolButton* button : files.findChildren<QToolButton*>()) {
                // Switching to the detailed view brings up its column headings, which are
                // translated texts too.
                if (button->objectName() == QLatin1String("detailModeButton")) button->click();
            }
            // The dialog reads the folder in the background, so the event loop has to run before
            // the views have their entries.
            QTest::qWait(50);
            // An item view gets its context menu events through its viewport.
            for (QAbstractItemView* view : files.findChildren<QAbstractItemView*>()) OpenContextMenu(view->viewport());
            for (QLineEdit* edit : files.findChildren<QLineEdit*>()) OpenContextMenu(edit);
            // Only the opening dialog demands an existing file; when saving, a new name is
            // acceptable and there would be no message.
            if (auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); name && !save) {
                // A missing file: the dialog says so in a message box, closed here.
                name->setText(QStringLiteral("puudub.lnd"));
                // The message box blocks inside accept, so its closing has to be queued
                // beforehand.
                QTimer::singleShot(0, [] {
                    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
                });
                // accept() is protected in QFileDialog but is a slot, so it can be called by name.
                QMetaObject::invokeMethod(&files, "accept");
            }
        }
        QFontDialog font;
        font.setOption(QFontDialog::DontUseNativeDialog, true);
        font.show();
        QColorDialog colour;
        colour.setOption(QColorDialog::DontUseNativeDialog, true);
        colour.show();
        for (QAbstractSpinBox* spin : colour.findChildren<QAbstractSpinBox*>()) OpenContextMenu(spin);
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Hoiatus"), QStringLiteral("x"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Detailed text makes the box add a button for showing it, which has a text of its own to
        // translate.
        box.setDetailedText(QStringLiteral("y"));
        box.show();
        QTextBrowser browser;
        browser.setHtml(QStringLiteral("<a href=\"x.html\">x</a>"));
        browser.show();
        OpenContextMenu(browser.viewport());
        QScrollBar bar(Qt::Horizontal);
        bar.show();
        OpenContextMenu(&bar);
        // A vertical bar's menu speaks of top and bottom where the horizontal one speaks of left
        // and right, so both are opened.
        QScrollBar column(Qt::Vertical);
        column.show();
        OpenContextMenu(&column);
        // Gives timers still waiting a chance to close their menus before the result is judged.
        QTest::qWait(20);
        // On failure the message lists all the missed texts, one to a line.
        QVERIFY2(FRecorder.missed.isEmpty(), qPrintable(FRecorder.missed.join(QStringLiteral("\n"))));
    }
};

// Makes the main function, which creates the QApplication before the slots run, as
// SetUpApplication requires.
QTEST_MAIN(AppSetupTest)
#include "AppSetup_test.moc"
