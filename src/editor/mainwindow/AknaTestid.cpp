// The main window's test-set commands: the test-set window, new, open, reopen, save, save as and adding the
// current test, with the save question before a set is replaced and the close query's test-set steps.
#include <QAction>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/ReopenMenu.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "editor/platform/QtMainThread.h"
#include "editor/testset/TestEntryDialog.h"
#include "editor/testset/TestideHulk.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"

namespace lindar {
namespace {

struct TTestSetTexts {
    std::string overwrite = Cp("Kas soovite olemasoleva %s ülekirjutada?");
    std::string saved = Cp("Testide hulk salvestatud!");
    std::string notModified = Cp("Testide hulk pole muudetud!");
};
const TTestSetTexts& Texts() {
    static const TTestSetTexts texts;
    return texts;
}

const QString kFilter = QStringLiteral("Testide Hulk (*.tes)|*.tes");

TFileDialogSpec OpenSpec() { return {QStringLiteral("Testide hulga avamine"), kFilter, QStringLiteral("*.tes")}; }
// The worker hands its results over through the event loop, also inside modal windows.
void EnsureService(std::unique_ptr<QtMainThreadService, TAken::TTestSetDeleter>& service) {
    if (!service) service.reset(new QtMainThreadService);
}

TFileDialogSpec SaveSpec() { return {QStringLiteral("Testide hulga salvestamine"), kFilter, QStringLiteral("*.tes")}; }

}  // namespace

void TAken::TTestSetDeleter::operator()(TTooTestidel* set) const { delete set; }
void TAken::TTestSetDeleter::operator()(QtMainThreadService* service) const { delete service; }

void TAken::AttachTestSetCommands() {
    const auto command = [this](QAction* item, void (TAken::*handler)()) { ConnectCommand(item, handler, this); };
    command(OperatsioonidTH1, &TAken::OperatsioonidTH1Click);
    command(UusTestideHulk1, &TAken::UusTestideHulk1Click);
    command(AvaTestideHulk1, &TAken::AvaTestideHulk1Click);
    command(SalvestaTestideHulk1, &TAken::SalvestaTestideHulk1Click);
    command(SalvestaKui1, &TAken::SalvestaKui1Click);
    command(LisaAktiivneTestTH1, &TAken::LisaAktiivneTestTH1Click);
    FTestSetList->OnOpen = [this](QAction&, const std::string& path) { ReopenTestSet(path); };

    Hooks.testSetExists = [this] { return FTestSet != nullptr; };
    Hooks.testSetModified = [this] { return FTestSet && FTestSet->IsModified(); };
    Hooks.testSetFileName = [this] { return FTestSet ? FTestSet->FileName() : std::string(); };
    Hooks.askTestSetFileName = [this] { return StandardDialogs().SaveFileName(this, SaveSpec()); };
    Hooks.saveTestSet = [this](const std::string& path) { return !FTestSet || FTestSet->SaveToFile(path); };

    ShowTestSetWindow = [](TTestideHulkDia& window) { return window.exec(); };
    TestideHulkDia();
}

TTestideHulkDia& TAken::TestideHulkDia() {
    if (!FTestideHulkDia) {
        FTestideHulkDia = new TTestideHulkDia(this);
        FTestideHulkDia->EnterTest = [this](TestRecord& test) {
            TTestEntryDialog& dialog = TestEntryDialog();
            dialog.FTest = test;
            if (dialog.exec() != QDialog::Accepted) return false;
            test = dialog.FTest;
            return true;
        };
    }
    return *FTestideHulkDia;
}

TTooTestidel& TAken::NewTestSet() {
    EnsureService(FMainThreadService);
    FTestSet.reset();
    FTestSet.reset(TTooTestidel::Create(FMasin->TaskType).release());
    return *FTestSet;
}

void TAken::OpenTestSetWindow() {
    TTooTestidel& set = *FTestSet;
    if (set.MachineId() != FMasin->Serial || set.MachineChanges() != FMasin->TableVersion) set.BindToMachine(*FMasin);
    if (!set.Bound()) return;
    TTestideHulkDia& window = TestideHulkDia();
    window.SetTestSet(&set);
    window.SetMachine(FMasin.get());
    window.FMainTest = FSituatsioon->Test();
    const int result = ShowTestSetWindow(window);
    // The set and the machine may be replaced once the window is closed.
    window.SetTestSet(nullptr);
    window.SetMachine(nullptr);
    if (result != QDialog::Accepted) return;
    FSituatsioon->SetTest(window.FMainTest);
    RefreshSituationView();
}

bool TAken::SaveTestSetBeforeReplace() {
    // A cancelled save dialog replaces the set unsaved. A save that failed has shown its message; going on
    // would throw the unsaved tests away.
    return AskToSaveTestSet();
}

void TAken::OperatsioonidTH1Click() {
    if (!FTestSet) NewTestSet();
    OpenTestSetWindow();
}

void TAken::UusTestideHulk1Click() {
    ApplicationEvents1Deactivate();
    if (!SaveTestSetBeforeReplace()) return;
    if (FTestSet && !FTestSet->FileName().empty()) FTestSetList->Add(FTestSet->FileName());
    NewTestSet();
    OpenTestSetWindow();
}

void TAken::AvaTestideHulk1Click() {
    ApplicationEvents1Deactivate();
    if (!SaveTestSetBeforeReplace()) return;
    const auto path = StandardDialogs().OpenFileName(this, OpenSpec());
    if (!path) return;
    OpenTestSetPath(*path);
}

void TAken::ReopenTestSet(const std::string& path) {
    ApplicationEvents1Deactivate();
    if (!SaveTestSetBeforeReplace()) return;
    OpenTestSetPath(path);
}

void TAken::OpenTestSetPath(const std::string& path) {
    if (FTestSet && !FTestSet->FileName().empty()) FTestSetList->Add(FTestSet->FileName());
    FTestSetList->Remove(path);
    EnsureService(FMainThreadService);
    // The old set, with its worker, ends before the new one is read.
    FTestSet.reset();
    FTestSet.reset(TTooTestidel::Open(path).release());
    OpenTestSetWindow();
}

void TAken::SalvestaTestideHulk1Click() {
    ApplicationEvents1Deactivate();
    if (!FTestSet || !FTestSet->IsModified()) {
        ShowStatusMessage(Texts().notModified);
        return;
    }
    if (FTestSet->FileName().empty()) {
        SalvestaKui1Click();
        return;
    }
    if (FTestSet->SaveToFile(FTestSet->FileName())) ShowStatusMessage(Texts().saved);
}

void TAken::SalvestaKui1Click() {
    ApplicationEvents1Deactivate();
    if (!FTestSet) return;
    const auto chosen = AskSavePath(this, SaveSpec(), Texts().overwrite);
    if (!chosen) return;
    const std::string& path = *chosen;
    if (!FTestSet->FileName().empty()) FTestSetList->Add(FTestSet->FileName());
    const bool saved = FTestSet->SaveToFile(path);
    FTestSetList->Remove(path);
    if (saved) ShowStatusMessage(Texts().saved);
}

void TAken::LisaAktiivneTestTH1Click() {
    if (!FTestSet) NewTestSet();
    // Results that still belong to the machine in its present form are kept.
    if (!FTestSet->Bound() || FTestSet->MachineId() != FMasin->Serial ||
        FTestSet->MachineChanges() != FMasin->TableVersion) {
        FTestSet->BindToMachine(*FMasin);
    }
    // A set that does not fit the machine has said so; the test stays out of it.
    if (!FTestSet->Bound()) return;
    FTestSet->InsertTest(1, FSituatsioon->Test());
}

}  // namespace lindar
