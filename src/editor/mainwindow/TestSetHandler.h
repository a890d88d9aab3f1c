// The test-set commands: the test-set window, new, open, reopen, save, save as and adding the current test,
// with the save question before a set is replaced.
#pragma once

#include <functional>
#include <string>

#include "editor/mainwindow/CommandHandler.h"

class QMenu;

namespace lindar {

class TReopenMenu;
class TRunHandler;
class TTestideHulkDia;

class TTestSetHandler : public TCommandHandler {
public:
    // The test-set window enters tests with the run handler's test entry dialogs. Creates the window.
    TTestSetHandler(QWidget& window, TMachineDocument& document, TStatusLine& status, TRunHandler& runs);

    QAction *OperatsioonidTH1, *UusTestideHulk1, *AvaTestideHulk1, *SalvestaTestideHulk1, *SalvestaKui1,
        *LisaAktiivneTestTH1;
    QMenu* TaasavaTestideHUlk1;  // the recent test sets submenu
    TReopenMenu* FTestSetList;   // its entries

    // The test-set window, made at start-up and kept for the whole run.
    TTestideHulkDia& TestideHulkDia();
    // Shows the test-set window modally and returns its modal result; tests replace it so that nothing blocks.
    std::function<int(TTestideHulkDia& window)> ShowTestSetWindow;

    // Asks to save a modified set (Yes, No, Cancel); false when the command or the closing is to stop: Cancel,
    // or a save that failed. A cancelled save dialog goes on unsaved.
    bool AskToSave();
    // Puts the set's file, if there is a set with one, into the recent list.
    void RememberFileName();
    // Opens the recent test set `path` (its entry has left the list already).
    void ReopenTestSet(const std::string& path);
    // Open and Reopen from the point where the path is known: the set read from `path` replaces the set and
    // the test-set window shows it.
    void OpenTestSetPath(const std::string& path);

private:
    // F12 and Ctrl+F12 do not commit the pending edits.
    void OperatsioonidTH1Click();
    void UusTestideHulk1Click();
    void AvaTestideHulk1Click();
    void SalvestaTestideHulk1Click();
    void SalvestaKui1Click();
    // Adds the situation's test to the set as test 1, binding the set first when the machine was replaced or
    // edited.
    void LisaAktiivneTestTH1Click();
    // Binds the set again when the machine was replaced or edited since the last binding; when the set fits
    // the machine, shows the test-set window with the situation's test, and loads the test the window sends back.
    void OpenTestSetWindow();

    TRunHandler& FRuns;
    TTestideHulkDia* FTestideHulkDia = nullptr;
};

}  // namespace lindar
