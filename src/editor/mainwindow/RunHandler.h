// The run commands F3 to F11: entering the test, running the machine on it in the ways the menu offers, and
// the runs the situation's fields and the running tape view ask for.
#pragma once

#include <functional>
#include <string>

#include "editor/mainwindow/CommandHandler.h"

namespace lindar {

class TDrawGrid;
class TSituatsioon;
class TTestDialoog1;
class TTestDialoog2;
class TTestEntryDialog;

class TRunHandler : public TCommandHandler {
public:
    // The grid's cursor names the state and command that F4 and F5 run to.
    TRunHandler(QWidget& window, TMachineDocument& document, TStatusLine& status, TDrawGrid& grid);

    QAction *TestiSisestamine, *TOlekuni, *TKasuni, *TLindiMuut, *SammEdasi, *SammTagasi, *TPimesi, *AlustaToodAlguses,
        *VrskendaSituatsiooni1;  // F11: refresh the situation from the edited table; enabled while it is stale

    // The test entry dialogs, made on first use and kept for the whole run; they enter tests for the document's
    // current machine. TestEntryDialog is the one of the machine's task type: TTestDialoog2 for 3 and 4, else
    // TTestDialoog1.
    TTestDialoog1& TestDialoog1();
    TTestDialoog2& TestDialoog2();
    TTestEntryDialog& TestEntryDialog();
    // Commits an open test entry dialog's fields; false when none is open.
    bool CommitOpenTestDialog();

    // The runs of the situation's fields and of a click on the running tape view: each says where it goes
    // in the status line and runs without committing the pending edits.
    void RunToHeadPlace(int place);
    void RunToState(int state);
    void RunToTimeMoment(int moment);

private:
    void TestiSisestamineClick();
    void TOlekuniClick();
    void TKasuniClick();
    void TLindiMuutClick();
    void SammEdasiClick();
    void SammTagasiClick();
    void TPimesiClick();
    void AlustaToodAlgusesClick();
    void VrskendaSituatsiooni1Click();
    // The common body of the menu's run commands: commits the pending edits, shows `message` and runs `step`.
    void Run(const std::string& message, const std::function<void(TSituatsioon&)>& step);
    // "Minnakse seisundisse " + the state's letter and number + ".".
    std::string ToStateMessage(int state) const;

    TDrawGrid& FGrid;
    TTestDialoog1* FTestDialoog1 = nullptr;
    TTestDialoog2* FTestDialoog2 = nullptr;
};

}  // namespace lindar
