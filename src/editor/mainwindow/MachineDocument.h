// The document of the main window: the machine being edited, its situation and its test set, and the
// notifications that keep the views in step with them.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

namespace lindar {

class QtMainThreadService;
class TMasin;
class TSituatsioon;
class TTooTestidel;
struct TestRecord;

// Owns the machine, the situation bound to it and the test set (none until the first test-set command needs
// one). Commands change the model through it, and it says what changed: the views listen to its signals
// instead of every command refreshing them. Replacing the machine happens in one place (AdoptMachine).
class TMachineDocument : public QObject {
    Q_OBJECT
public:
    // Without a machine until Start.
    explicit TMachineDocument(QObject* parent = nullptr);
    // The test set (with its worker) ends first, then the situation, which reads the machine, then the machine.
    ~TMachineDocument() override;

    // Takes the start-up machine and binds a new situation to it; says nothing (the window loads it).
    void Start(std::unique_ptr<TMasin> machine);
    // False only during start-up, before Start.
    bool HasMachine() const { return FMasin != nullptr; }
    TMasin& Masin() const { return *FMasin; }
    TSituatsioon& Situatsioon() const { return *FSituatsioon; }
    TTooTestidel* TestSet() const { return FTestSet.get(); }

    // ---- The machine ----
    // Replaces the machine by `made`, which the situation is bound to already (the new-machine dialog binds
    // it); says machineReplaced.
    void AdoptMachine(std::unique_ptr<TMasin> made);
    // Replaces the machine by the one read from `path` (a file that cannot be read gives an untitled one,
    // after its message) and binds the situation to it; says machineReplaced.
    void OpenMachine(const std::string& path);
    // Saves the machine under `path` (the save shows its own message when it fails); after a success the
    // caption's prefix is "Lindar - ". Says statusChanged either way. True when it was saved.
    bool SaveMachine(const std::string& path);

    // Runs `edit` on the machine's table (cells, rows, blocks) and says tableChanged.
    void EditTable(const std::function<void(TMasin&)>& edit);
    // Runs `edit` on the machine; when it gives true (the properties dialog accepted, an undo or redo step),
    // says machineChanged.
    bool EditMachine(const std::function<bool(TMasin&)>& edit);
    // Puts the description (already cut to its capacity) into the machine; says descriptionChanged.
    void SetDescription(const std::string& text);

    // The caption's prefix before the machine's name: "Vivuriz Orado - " right after a machine was loaded,
    // "Lindar - " after a save or a cancelled new or open command. Says titleChanged.
    const QString& TitlePrefix() const { return FTitlePrefix; }
    void SetTitlePrefix(const QString& prefix);

    // ---- The situation ----
    // A run command of the menu: runs `step`, then says statusChanged (which ends the stale-table hint) and
    // situationChanged.
    void RunCommand(const std::function<void(TSituatsioon&)>& step);
    // A run asked for by the situation's fields or a click on a tape view: runs `step`, says situationChanged.
    void MoveSituation(const std::function<void(TSituatsioon&)>& step);
    // Gives the situation a new test and says situationChanged.
    void SetTest(const TestRecord& test);

    // ---- The test set ----
    // Replaces the set by a new empty one for the machine's task type / by the set read from `path`; the old
    // set, with its worker, ends first.
    TTooTestidel& NewTestSet();
    void OpenTestSet(const std::string& path);
    // Binds the set to the machine again when the machine was replaced or edited since the last binding, or,
    // with `retryUnfit`, when the last binding found that the set does not fit (and said so). True when the
    // set is bound now.
    bool BindTestSet(bool retryUnfit);

    // ---- Requests to the views ----
    // Asks the window to commit every pending edit (the cell being typed, the situation's fields, the
    // description, an open test entry dialog) before a command works on the model.
    void CommitAllEdits();

signals:
    void machineReplaced();     // a new machine: everything shown of it is built again
    void machineChanged();      // undo, redo or new properties: the table, description, letters and tapes
    void tableChanged();        // the table's cells or rows
    void descriptionChanged();  // the description
    void statusChanged();       // the modified flag and the counts (the status bar and the enabled commands)
    void titleChanged();        // the caption's prefix
    void situationChanged();    // the situation ran or got a new test
    void commitRequested();     // CommitAllEdits

private:
    // The worker of the test set hands its results over through this service's event-loop calls, so the
    // service outlives the set.
    std::unique_ptr<QtMainThreadService> FMainThreadService;
    std::unique_ptr<TMasin> FMasin;
    std::unique_ptr<TSituatsioon> FSituatsioon;
    std::unique_ptr<TTooTestidel> FTestSet;
    QString FTitlePrefix = QStringLiteral("Vivuriz Orado - ");
};

}  // namespace lindar
