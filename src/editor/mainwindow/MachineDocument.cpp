// The main window's document: the machine, its situation and its test set.
#include "editor/mainwindow/MachineDocument.h"

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/testset/TooTestidel.h"
#include "editor/platform/QtMainThread.h"

namespace lindar {

// Machine and situation are still null after construction. Start must run before the methods that
// use them.
TMachineDocument::TMachineDocument(QObject* parent) : QObject(parent) {}

void TMachineDocument::Start(std::unique_ptr<TMasin> machine) {
    FMasin = std::move(machine);
    FSituatsioon = TSituatsioon::Create(*FMasin);
}

// Released in reverse order of dependence: the test set may be bound to the machine and the
// situation was created from it, so the machine goes last.
TMachineDocument::~TMachineDocument() {
    FTestSet.reset();
    FSituatsioon.reset();
    FMasin.reset();
}

// The situation must already be set to `made`, because the assignment destroys the old machine.
// The prefix is stored directly, so machineReplaced is the only signal.
void TMachineDocument::AdoptMachine(std::unique_ptr<TMasin> made) {
    FMasin = std::move(made);
    FTitlePrefix = QStringLiteral("Vivuriz Orado - ");
    emit machineReplaced();
}

void TMachineDocument::OpenMachine(const std::string& path) {
    std::unique_ptr<TMasin> made = TMasin::CreateFromFile(path);
    // Moves the situation to the new machine while the old one still exists.
    FSituatsioon->Init(*made);
    AdoptMachine(std::move(made));
}

// A failed save leaves the title alone, but statusChanged is emitted either way.
bool TMachineDocument::SaveMachine(const std::string& path) {
    const bool saved = FMasin->SaveToFile(path);
    if (saved) SetTitlePrefix(QStringLiteral("Lindar - "));
    emit statusChanged();
    return saved;
}

// Runs the edit before returning, so callers may capture locals by reference. The signal follows
// even if the edit changed nothing.
void TMachineDocument::EditTable(const std::function<void(TMasin&)>& edit) {
    edit(*FMasin);
    emit tableChanged();
}

// The edit decides by its result: false means no signal, and the caller gets false too.
bool TMachineDocument::EditMachine(const std::function<bool(TMasin&)>& edit) {
    if (!edit(*FMasin)) return false;
    emit machineChanged();
    return true;
}

void TMachineDocument::SetDescription(const std::string& text) {
    FMasin->SetDescription(text);
    emit descriptionChanged();
}

void TMachineDocument::SetTitlePrefix(const QString& prefix) {
    FTitlePrefix = prefix;
    emit titleChanged();
}

// Unlike MoveSituation, this also announces a status change, before the situation change.
void TMachineDocument::RunCommand(const std::function<void(TSituatsioon&)>& step) {
    step(*FSituatsioon);
    emit statusChanged();
    emit situationChanged();
}

void TMachineDocument::MoveSituation(const std::function<void(TSituatsioon&)>& step) {
    step(*FSituatsioon);
    emit situationChanged();
}

void TMachineDocument::SetTest(const TestRecord& test) {
    FSituatsioon->SetTest(test);
    emit situationChanged();
}

// The main-thread service is made once and then kept. The old set is destroyed before the new one
// is created; the assignment alone would let both exist for a moment.
TTooTestidel& TMachineDocument::NewTestSet() {
    if (!FMainThreadService) FMainThreadService = std::make_unique<QtMainThreadService>();
    FTestSet.reset();
    FTestSet = TTooTestidel::Create(FMasin->TaskType);
    return *FTestSet;
}

void TMachineDocument::OpenTestSet(const std::string& path) {
    if (!FMainThreadService) FMainThreadService = std::make_unique<QtMainThreadService>();
    FTestSet.reset();
    FTestSet = TTooTestidel::Open(path);
}

// Needs an existing test set. It binds again when the machine or its table version differs: a set
// bound at version 7 is bound anew at version 8. A set that did not fit is tried again on an
// unchanged machine only with `retryUnfit`.
bool TMachineDocument::BindTestSet(bool retryUnfit) {
    TTooTestidel& set = *FTestSet;
    if ((retryUnfit && !set.Bound()) || set.MachineId() != FMasin->Serial ||
        set.MachineChanges() != FMasin->TableVersion) {
        set.BindToMachine(*FMasin);
    }
    return set.Bound();
}

// Callers read the machine right after this, which relies on the receivers committing during the
// emit, as directly connected slots do.
void TMachineDocument::CommitAllEdits() { emit commitRequested(); }

}  // namespace lindar
