// The test-set commands of the main window.
#include "editor/mainwindow/TestSetHandler.h"

#include <QMenu>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/machine/Teated.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/ReopenMenu.h"
#include "editor/mainwindow/RunHandler.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "editor/mainwindow/StatusLine.h"
#include "editor/testset/TestEntryDialog.h"
#include "editor/testset/TestideHulk.h"

namespace lindar {
namespace {

// Runs the commands that create, open, save and extend the set of tests held by the document. A
// command that replaces the set commits pending edits, asks through AskToSave, remembers the old
// file name, replaces the set and ends in OpenTestSetWindow. That method binds the set to the
// machine and lends both to one long-lived window for the time it is shown. Turning back before
// the replacement leaves the old set in place.
struct TTestSetTexts {
    std::string notModified = Cp("Testide hulk pole muudetud!");
    std::string saveTestSet = Cp("Kas soovite testide hulga salvestada?");
};
// Built on the first call and shared from then on, so the Cp conversions do not run during static
// initialisation.
const TTestSetTexts& Texts() {
    static const TTestSetTexts texts;
    return texts;
}

const QString kFilter = QStringLiteral("Testide Hulk (*.tes)|*.tes");

TFileDialogSpec OpenSpec() { return {QStringLiteral("Testide hulga avamine"), kFilter, QStringLiteral("*.tes")}; }

TFileDialogSpec SaveSpec() { return {QStringLiteral("Testide hulga salvestamine"), kFilter, QStringLiteral("*.tes")}; }

}  // namespace

TTestSetHandler::TTestSetHandler(QWidget& window, TMachineDocument& document, TStatusLine& status, TRunHandler& runs)
    : TCommandHandler(window, document, status), FRuns(runs) {
    using H = TTestSetHandler;
    OperatsioonidTH1 = Command("OperatsioonidTH1", QStringLiteral("&Operatsioonid T.H."), &H::OperatsioonidTH1Click,
                               QKeySequence(QKeyCombination(Qt::Key_F12)));
    UusTestideHulk1 = Command("UusTestideHulk1", QStringLiteral("&Uus Testide Hulk"), &H::UusTestideHulk1Click);
    AvaTestideHulk1 = Command("AvaTestideHulk1", QStringLiteral("&Ava"), &H::AvaTestideHulk1Click);
    SalvestaTestideHulk1 = Command("SalvestaTestideHulk1", QStringLiteral("&Salvesta"), &H::SalvestaTestideHulk1Click);
    SalvestaKui1 = Command("SalvestaKui1", QStringLiteral("Salvesta Kui"), &H::SalvestaKui1Click);
    LisaAktiivneTestTH1 = Command("LisaAktiivneTestTH1", QStringLiteral("Lisa Aktiivne Test T. H."),
                                  &H::LisaAktiivneTestTH1Click, QKeySequence(Qt::CTRL | Qt::Key_F12));

    TaasavaTestideHUlk1 = new QMenu(QStringLiteral("&Taasava"), &window);
    TaasavaTestideHUlk1->setObjectName(QStringLiteral("TaasavaTestideHUlk1"));
    FTestSetList = new TReopenMenu(TaasavaTestideHUlk1);
    // The list passes the chosen path; the action itself is not needed, since ReopenTestSet works
    // from the path alone.
    FTestSetList->OnOpen = [this](QAction&, const std::string& path) { ReopenTestSet(path); };

    ShowTestSetWindow = [](TTestideHulkDia& testSetWindow) { return testSetWindow.exec(); };
    // Called for its effect only: the window exists from here on, and later calls return the same
    // one.
    TestideHulkDia();
}

TTestideHulkDia& TTestSetHandler::TestideHulkDia() {
    if (!FTestideHulkDia) {
        FTestideHulkDia = new TTestideHulkDia(&FWindow);
        FTestideHulkDia->EnterTest = [this](TestRecord& test) {
            TTestEntryDialog& dialog = FRuns.TestEntryDialog();
            // The dialog works on its own FTest, and the record is written back only after
            // acceptance, so a cancelled entry leaves the caller's test as it was.
            dialog.FTest = test;
            if (dialog.exec() != QDialog::Accepted) return false;
            test = dialog.FTest;
            return true;
        };
    }
    return *FTestideHulkDia;
}

bool TTestSetHandler::AskToSave() {
    TTooTestidel* set = FDocument.TestSet();
    // With no set or no changes nothing can be lost, so the caller may go on without a question.
    if (!set || !set->IsModified()) return true;
    // The qualification is needed: a plain AskToSave would find this member function, which takes
    // no arguments.
    return lindar::AskToSave({Texts().saveTestSet, [set] { return set->FileName(); },
                              [this] { return StandardDialogs().SaveFileName(&FWindow, SaveSpec()); }, true,
                              [set](const std::string& path) { return set->SaveToFile(path); }});
}

// The commands here call this before the set is replaced or saved under another name, while it
// still carries the old one.
void TTestSetHandler::RememberFileName() {
    const TTooTestidel* set = FDocument.TestSet();
    if (set && !set->FileName().empty()) FTestSetList->Add(set->FileName());
}

void TTestSetHandler::OpenTestSetWindow() {
    // Without a successful binding the window is not shown and the document's test stays as it is.
    if (!FDocument.BindTestSet(false)) return;
    TTestideHulkDia& window = TestideHulkDia();
    window.SetTestSet(FDocument.TestSet());
    window.SetMachine(&FDocument.Masin());
    window.FMainTest = FDocument.Situatsioon().Test();
    const int result = ShowTestSetWindow(window);
    // The set and the machine may be replaced once the window is closed.
    window.SetTestSet(nullptr);
    window.SetMachine(nullptr);
    // The pointers were cleared before this check, so a cancelled window lets go of them too. Only
    // an accepted window sends its test back to the document.
    if (result != QDialog::Accepted) return;
    FDocument.SetTest(window.FMainTest);
}

void TTestSetHandler::OperatsioonidTH1Click() {
    // An existing set is kept, so no save question arises here.
    if (!FDocument.TestSet()) FDocument.NewTestSet();
    OpenTestSetWindow();
}

void TTestSetHandler::UusTestideHulk1Click() {
    FDocument.CommitAllEdits();
    // A cancelled save dialog replaces the set unsaved. A save that failed has shown its message; going on
    // would throw the unsaved tests away.
    if (!AskToSave()) return;
    // Has to come before NewTestSet, after which the old set's file name can no longer be read.
    RememberFileName();
    FDocument.NewTestSet();
    OpenTestSetWindow();
}

void TTestSetHandler::AvaTestideHulk1Click() {
    FDocument.CommitAllEdits();
    if (!AskToSave()) return;
    const auto path = StandardDialogs().OpenFileName(&FWindow, OpenSpec());
    // Cancelling here may follow a save made in AskToSave, but the set is not replaced.
    if (!path) return;
    OpenTestSetPath(*path);
}

void TTestSetHandler::ReopenTestSet(const std::string& path) {
    FDocument.CommitAllEdits();
    if (!AskToSave()) return;
    OpenTestSetPath(path);
}

void TTestSetHandler::OpenTestSetPath(const std::string& path) {
    RememberFileName();
    // Comes after RememberFileName on purpose: when `path` is the file of the current set, that
    // call has just added it, and this takes it off again.
    FTestSetList->Remove(path);
    FDocument.OpenTestSet(path);
    OpenTestSetWindow();
}

void TTestSetHandler::SalvestaTestideHulk1Click() {
    FDocument.CommitAllEdits();
    TTooTestidel* set = FDocument.TestSet();
    if (!set || !set->IsModified()) {
        FStatus.ShowMessage(Texts().notModified);
        return;
    }
    // A changed set without a file has nowhere to go yet, so the command continues as Salvesta
    // Kui. An unchanged one has already ended in the message above.
    if (set->FileName().empty()) {
        SalvestaKui1Click();
        return;
    }
    if (set->SaveToFile(set->FileName())) FStatus.ShowMessage(Message(kMsgTestSetSaved));
}

void TTestSetHandler::SalvestaKui1Click() {
    FDocument.CommitAllEdits();
    TTooTestidel* set = FDocument.TestSet();
    // There is no IsModified check here, unlike in Salvesta, so an unchanged set can be written to
    // a second file.
    if (!set) return;
    const auto chosen = AskSavePath(&FWindow, SaveSpec(), Message(kMsgOverwriteFile));
    if (!chosen) return;
    const std::string& path = *chosen;
    // Runs before the save, so the name the set had until now enters the list. If `path` is that
    // same name, the Remove below takes it out again.
    RememberFileName();
    const bool saved = set->SaveToFile(path);
    FTestSetList->Remove(path);
    if (saved) FStatus.ShowMessage(Message(kMsgTestSetSaved));
}

void TTestSetHandler::LisaAktiivneTestTH1Click() {
    if (!FDocument.TestSet()) FDocument.NewTestSet();
    // Results that still belong to the machine in its present form are kept. A set that does not fit the
    // machine has said so; the test stays out of it.
    if (!FDocument.BindTestSet(true)) return;
    FDocument.TestSet()->InsertTest(1, FDocument.Situatsioon().Test());
}

}  // namespace lindar
