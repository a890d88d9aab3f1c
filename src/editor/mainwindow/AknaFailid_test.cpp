// The main window's machine-file and option commands on real files: open, edit and save with the backup copy,
// save as onto an existing file, the save question before a machine is replaced, properties, font and colours.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/settings/Seaded.h"
#include "core/text/Cp1257.h"
#include "editor/machine/MasinaOmadused.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/EditHandler.h"
#include "editor/mainwindow/FileHandler.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/OptionsHandler.h"
#include "editor/mainwindow/ReopenMenu.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "editor/mainwindow/StatusLine.h"
#include "editor/platform/QtText.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

// Each test drives a real TAken window over files in a temporary folder, with the answers to file
// dialogs and message boxes queued beforehand. A test triggers a menu action, which runs to its
// end before trigger() returns, and then compares the files' bytes, the document, the caption, the
// status panels and the recent list. Answers therefore have to be queued before the trigger that
// uses them, and an open or save dialog that finds none counts as cancelled. The window and its
// doubles are made anew for each test, so no machine or recent list carries over.
class AknaFailidTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    std::unique_ptr<TAken> w;

    // A copy of the golden machine file in the test's folder.
    std::string CopyOfGolden(const std::string& name = "golden.lnd") {
        // The golden file has to exist: the optional is dereferenced without a fallback.
        return dir->Write(name, *ReadWholeFile(TestData("machines/golden.lnd")));
    }
    // A file that is not there reads as "<missing>", so a comparison fails with a readable text
    // instead of dereferencing an empty optional.
    std::string Read(const std::string& path) { return ReadWholeFile(path).value_or("<missing>"); }
    // Edits through the document, without the grid's cell editor. The short form given here is
    // stored padded: "1q0C" becomes " 1 q0  C", which is the form the tests search for in saved
    // files.
    void Edit(int col, int row, const char* text) {
        w->Document().EditTable([&](TMasin& m) { m.SetCellText(col, row, kNewRecord, text); });
    }

private slots:
    // Runs before every test function. The doubles come first because the window's constructor
    // already reads settings and can show font warnings.
    void init() {
        StartDoubles();
        // With no arguments the window starts on a new untitled machine. The explicit program
        // folder, with its closing slash, replaces the executable's directory, so the settings are
        // looked up from the test's own folder.
        w = std::make_unique<TAken>(TAkenOptions{{}, dir->Path() + "/"});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    // The window has to go before the doubles: its destructor still stores the settings.
    void cleanup() {
        w.reset();
        StopDoubles();
    }

    void OpenEditSaveMakesTheBackupOnce() {
        const std::string path = CopyOfGolden();
        const std::string original = Read(path);
        dialogs->fileAnswers.push_back(path);
        w->Files().Ava->trigger();
        QCOMPARE(dialogs->fileRequests.size(), std::size_t{1});
        QCOMPARE(dialogs->fileRequests[0].title, QStringLiteral("Vivuriz oradoa avamine"));
        QCOMPARE(dialogs->fileRequests[0].filter, QStringLiteral("Vivuriz orado (*.lnd)|*.lnd|Kõik failid (*.*)|*.*"));
        QCOMPARE(w->Document().Masin().FileName, path);
        // The caption has two forms: "Vivuriz Orado - " after opening a file and "Lindar - " after
        // saving it.
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Vivuriz Orado - ")));
        QVERIFY(w->windowTitle().endsWith(QStringLiteral("golden.lnd")));
        QCOMPARE(w->Document().Masin().Description, Cp("Liitmine: autor Mari Maasikas"));
        QCOMPARE(w->Edit6->cursorPosition(), 0);  // a long description is shown from its start
        // The grid has SymbolCount() + 2 columns, so 5 columns mean that the golden machine has
        // three symbols.
        QCOMPARE(w->DrawGrid1->ColCount(), 5);
        QVERIFY(w->StatusBar1->Panel[5]->text().endsWith(QStringLiteral(" Uus Masin!")));

        Edit(1, 5, "0q0C");
        w->Files().Salvesta1->trigger();
        // The backup name replaces the last four characters of the path: "golden.lnd" gives
        // "golden.bak".
        const std::string backup = dir->File("golden.bak");
        QCOMPARE(Read(backup), original);
        QVERIFY(Read(path) != original);
        QVERIFY(w->StatusBar1->Panel[5]->text().endsWith(QStringLiteral(" Masin salvestatud!")));
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Lindar - ")));
        // A successful save clears the modified state, which shows in two places: the save command
        // is disabled and the panel for the modified mark is empty.
        QVERIFY(!w->Files().Salvesta1->isEnabled());
        QCOMPARE(w->StatusBar1->Panel[4]->text(), QString());

        // The second save finds the backup copy and leaves it alone.
        Edit(1, 6, "1q0C");
        w->Files().Salvesta1->trigger();
        // The copy still holds the bytes from before the first save, not the result of that save.
        QCOMPARE(Read(backup), original);
        QVERIFY(Read(path).find(" 1 q0  C") != std::string::npos);

        // Without the backup flag no copy is made.
        w->Files().baksalvestamine1->trigger();
        // The trigger toggled the flag, which was on during the two saves above.
        QVERIFY(!w->Files().baksalvestamine1->isChecked());
        // The copy from the first save has to go, or the check after the next save would find it
        // and prove nothing.
        Platform().Files->Delete(backup);
        Edit(1, 7, "1q0C");
        w->Files().Salvesta1->trigger();
        QVERIFY(!Platform().Files->Exists(backup));
    }

    // A first save with backups on that fails (a full disk) leaves the machine file under its name beside the
    // backup, and says why.
    void AFailedSaveKeepsTheMachineFileAndSaysWhy() {
        const std::string path = CopyOfGolden();
        const std::string original = Read(path);
        dialogs->fileAnswers.push_back(path);
        w->Files().Ava->trigger();
        Edit(1, 5, "0q0C");
        // Makes the write break off after 40 bytes, as on a full disk. It is set only now, so that
        // opening and editing are not affected.
        WriteHooks().FailAfterBytes = 40;
        w->Files().Salvesta1->trigger();
        // The hooks are shared state: left in place they would make the retry below fail as well.
        WriteHooks() = FileWriteHooks{};
        QCOMPARE(Messages(),
                 (std::vector<std::string>{"Antud nimega faili ei õnnestu salvestada!\rKettal pole ruumi"}));
        QCOMPARE(Read(path), original);
        QCOMPARE(Read(dir->File("golden.bak")), original);
        // The machine stays modified after the failure, so the same command can simply be run
        // again once there is room.
        QVERIFY(w->Document().Masin().IsModified());
        w->Files().Salvesta1->trigger();
        QVERIFY(Read(path) != original);
        // The retry finds the backup made by the failed attempt and leaves it, so it still equals
        // the original.
        QCOMPARE(Read(dir->File("golden.bak")), original);
    }

    // A description byte that the code page leaves undefined neither marks the opened machine modified nor
    // changes when the machine is saved.
    void AnUndefinedDescriptionByteRoundTrips() {
        std::string bytes = *ReadWholeFile(TestData("machines/golden.lnd"));
        // Replaces the first line, the description, up to but not including its carriage return,
        // so the line end stays as it was. The hex escape ends at "z", which is no hex digit.
        bytes.replace(0, bytes.find('\r'), "a\x81z");
        const std::string path = dir->Write("undefined.lnd", bytes);
        dialogs->fileAnswers.push_back(path);
        w->Files().Ava->trigger();
        // Saving is disabled for an unchanged machine, and a disabled action ignores trigger().
        // Enabling it by hand lets the command reach its own check for changes.
        w->Files().Salvesta1->setEnabled(true);
        w->Files().Salvesta1->trigger();
        QVERIFY(w->StatusBar1->Panel[5]->text().endsWith(QStringLiteral(" Masinat pole muudetud!")));
        QVERIFY(!w->Document().Masin().IsModified());
        Edit(1, 5, "0q0C");
        w->Files().Salvesta1->trigger();
        // Five bytes: the three of the description, with 0x81 unchanged in the middle, then the
        // carriage return and line feed.
        QCOMPARE(Read(path).substr(0, 5), std::string("a\x81z\r\n"));
    }

    // The new machine has no file name either, so this also shows that the check for changes comes
    // before the question for a name: no save dialog is requested.
    void SavingAnUnchangedMachineWritesNothing() {
        w->Files().Salvesta1->setEnabled(true);
        w->Files().Salvesta1->trigger();
        QVERIFY(dialogs->fileRequests.empty());
        QVERIFY(w->StatusBar1->Panel[5]->text().endsWith(QStringLiteral(" Masinat pole muudetud!")));
    }

    void SaveAsOntoAnExistingFileAsks() {
        // The content is no machine at all, so any write to the file would show.
        const std::string existing = dir->Write("olemas.lnd", "vana");
        Edit(1, 1, "0q1R");
        // No: the dialog comes again; Cancel: nothing is saved.
        dialogs->fileAnswers = {existing, existing};
        platform->messages.Script(MessageAnswer::No);
        platform->messages.Script(MessageAnswer::Cancel);
        w->Files().SalvestaKui->trigger();
        // No brought the dialog back for a second name, and Cancel ended the command without a
        // third request.
        QCOMPARE(dialogs->fileRequests.size(), std::size_t{2});
        QCOMPARE(dialogs->fileRequests[0].title, QStringLiteral("Vivuriz oradoa salvestamine"));
        QCOMPARE(dialogs->fileRequests[0].defaultExt, QStringLiteral("lnd"));
        QCOMPARE(Messages(), (std::vector<std::string>{"Kas soovite olemasoleva olemas.lnd ülekirjutada?",
                                                       "Kas soovite olemasoleva olemas.lnd ülekirjutada?"}));
        QCOMPARE(platform->messages.messages[0].kind, MessageKind::Warning);
        QCOMPARE(platform->messages.messages[0].buttons, MessageButtons::YesNoCancel);
        QCOMPARE(Read(existing), std::string("vana"));
        // The cancelled command must not leave the chosen name on the machine, or the next plain
        // save would write to that file unasked.
        QVERIFY(w->Document().Masin().FileName.empty());

        // Yes: the old file becomes the backup copy and the machine is saved under the name.
        dialogs->fileAnswers = {existing};
        platform->messages.Script(MessageAnswer::Yes);
        w->Files().SalvestaKui->trigger();
        QCOMPARE(w->Document().Masin().FileName, existing);
        QCOMPARE(Read(dir->File("olemas.bak")), std::string("vana"));
        QVERIFY(Read(existing).find(" 0 q1  R") != std::string::npos);
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Lindar - ")));
    }

    // The question before a modified machine is replaced: Cancel stops, No goes on without saving, Yes saves.
    void SaveQuestionBeforeOpening() {
        // Both files have the same content, so only the path and the edited cell tell them apart.
        const std::string first = CopyOfGolden("esimene.lnd");
        const std::string second = CopyOfGolden("teine.lnd");
        dialogs->fileAnswers.push_back(first);
        w->Files().Ava->trigger();
        Edit(1, 9, "1q9L");

        platform->messages.Script(MessageAnswer::Cancel);
        w->Files().Ava->trigger();
        QCOMPARE(Messages(), std::vector<std::string>{"Kas soovite masina salvestada?"});
        // The one request is from opening the first file: the question comes before the open
        // dialog, and Cancel stops there.
        QVERIFY(dialogs->fileRequests.size() == 1);  // no open dialog
        QCOMPARE(w->Document().Masin().FileName, first);
        QVERIFY(w->Document().Masin().IsModified());

        platform->messages.Script(MessageAnswer::No);
        dialogs->fileAnswers.push_back(second);
        w->Files().Ava->trigger();
        QCOMPARE(w->Document().Masin().FileName, second);
        // No discards the edit, so the first file must not contain it.
        QVERIFY(Read(first).find(" 1 q9  L") == std::string::npos);
        // The replaced machine's file went to the top of the recent list; the opened one is not in it.
        QCOMPARE(w->Files().FMachineList->Count(), 1);
        QCOMPARE(w->Files().FMachineList->Get(0), first);

        Edit(1, 9, "1q9L");
        platform->messages.Script(MessageAnswer::Yes);
        dialogs->fileAnswers.push_back(first);
        w->Files().Ava->trigger();
        QVERIFY(Read(second).find(" 1 q9  L") != std::string::npos);
        QCOMPARE(w->Document().Masin().FileName, first);
        // Before this command the list was [first]. Replacing the second machine puts its file on
        // top, and opening the first takes that one out, which leaves [second].
        QCOMPARE(w->Files().FMachineList->Get(0), second);
        QCOMPARE(w->Files().FMachineList->Count(), 1);
    }

    // A file's name is a native path: a folder name beyond ASCII reads the same in both caption forms.
    void CaptionsShowTheFilesPathAsItIs() {
        std::filesystem::create_directory(dir->File("õpilased"));
        const std::string path = dir->Write("õpilased/masin.lnd", *ReadWholeFile(TestData("machines/golden.lnd")));
        dialogs->fileAnswers.push_back(path);
        w->Files().Ava->trigger();
        // On failure the whole caption is printed, to show how the path was converted.
        QVERIFY2(w->windowTitle().endsWith(QStringLiteral("/õpilased/masin.lnd")), qPrintable(w->windowTitle()));
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Vivuriz Orado - ")));
        Edit(1, 5, "0q0C");
        w->Files().Salvesta1->trigger();
        QVERIFY2(w->windowTitle().endsWith(QStringLiteral("/õpilased/masin.lnd")), qPrintable(w->windowTitle()));
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Lindar - ")));
    }

    // No passes the save question, but no file answer is queued, so the open dialog is cancelled.
    // The edited machine has to survive although its changes were already given up.
    void CancelledOpenKeepsTheMachine() {
        Edit(1, 1, "0q1R");
        platform->messages.Script(MessageAnswer::No);
        w->Files().Ava->trigger();
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Lindar - Ilma nimeta nr.")));
        QCOMPARE(w->Document().Masin().CommandText(1, 1), std::string(" 0 q1  R"));
    }

    // Yes on a machine without a name leads to the save dialog. Its cancellation has to stop the
    // whole command, or the unsaved machine would be replaced.
    void UntitledMachineYesWithCancelledSaveDialogStops() {
        Edit(1, 1, "0q1R");
        platform->messages.Script(MessageAnswer::Yes);
        w->Files().Uus->trigger();  // the save dialog is cancelled: no new-machine dialog
        QCOMPARE(dialogs->fileRequests.size(), std::size_t{1});
        QCOMPARE(w->Document().Masin().CommandText(1, 1), std::string(" 0 q1  R"));
    }

    void ReopenFromTheRecentList() {
        const std::string first = CopyOfGolden("esimene.lnd");
        const std::string second = CopyOfGolden("teine.lnd");
        dialogs->fileAnswers = {first, second};
        w->Files().Ava->trigger();
        w->Files().Ava->trigger();
        QCOMPARE(w->Files().FMachineList->Get(0), first);
        // Neither machine was modified, so no answer to the save question is scripted. The click
        // swaps the two: the first file leaves the list and the second, just replaced, enters it.
        w->Files().FMachineList->Click(w->Files().FMachineList->Entry(0));
        QCOMPARE(w->Document().Masin().FileName, first);
        QCOMPARE(w->Files().FMachineList->Get(0), second);
        QCOMPARE(w->Files().FMachineList->Count(), 1);
    }

    void PropertiesCommandChangesTheMachine() {
        // The dialog is modal and trigger() returns only when it closes, so the input is queued to
        // run inside the dialog's own event loop.
        QTimer::singleShot(0, w.get(), [this] {
            w->Files().MODialog().Edit2->setText(QStringLiteral("sVPO"));
            w->Files().MODialog().SetMemoFirstLine(QStringLiteral("Uus kirjeldus"));
            QTest::mouseClick(w->Files().MODialog().BitBtn1, Qt::LeftButton);
        });
        // A way out if the click does not close the dialog: after five seconds it is rejected and
        // the checks below fail instead of the test hanging.
        QTimer::singleShot(5000, w.get(), [this] { w->Files().MODialog().reject(); });
        w->Files().MasinaParameetrid->trigger();
        QCOMPARE(w->Document().Masin().Letters, std::string("sVPO"));
        QCOMPARE(w->Edit6->text(), QStringLiteral("Uus kirjeldus"));
        // Column 0 holds the state names, built from the first of the letters and the row: "s" and
        // row 3 give "s3", padded to four characters.
        QCOMPARE(w->Document().Masin().CommandText(0, 3), std::string("  s3"));
        QVERIFY(w->StatusBar1->Panel[5]->text().endsWith(QStringLiteral(" Muudeti masina omadusi!")));
        QVERIFY(w->Edits().Thista1->isEnabled());
    }

    void FontCommandRelaysTheGrid() {
        QFont font(QStringLiteral("Courier New"), 20);
        dialogs->fontAnswers.push_back(font);
        const int before = w->DrawGrid1->RowHeight(1);
        w->Options().Kirjastiil->trigger();
        QCOMPARE(dialogs->fontRequests.size(), std::size_t{1});
        QVERIFY(w->DrawGrid1->RowHeight(1) > before);
        // Sizes follow the measured character cell plus 4 pixels: with a cell 12 pixels wide,
        // column 0 gets 7 * 12 + 4 = 88 and column 1 gets 9 * 12 + 4 = 112.
        QCOMPARE(w->DrawGrid1->RowHeight(1), w->FGraafika.CellHeight() + 4);
        QCOMPARE(w->DrawGrid1->ColWidth(0), 7 * w->FGraafika.CellWidth() + 4);
        QCOMPARE(w->DrawGrid1->ColWidth(1), 9 * w->FGraafika.CellWidth() + 4);
    }

    void ColourCommandsStoreTheirEntry() {
        dialogs->colourAnswers = {QColor(1, 2, 3), std::nullopt};
        w->Options().AktiivseLahtriVarv1->trigger();
        // The table keeps red in the lowest byte, so the colour (1, 2, 3) is stored as 0x030201.
        QCOMPARE(ColourTable()[1], std::uint32_t{0x030201});
        // The dialog is offered the entry's colour from before the change, here the default.
        QCOMPARE(dialogs->colourRequests[0], QColor(178, 205, 178));
        w->Options().MrgitudTKtaustavrv1->trigger();  // cancelled
        QCOMPARE(ColourTable()[2], DefaultColours()[2]);
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The class has Q_OBJECT
// in a .cpp file, so the generated .moc has to be included after it.
QTEST_MAIN(AknaFailidTest)
#include "AknaFailid_test.moc"
