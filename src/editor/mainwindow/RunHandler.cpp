// The run commands of the main window.
#include "editor/mainwindow/RunHandler.h"

#include <QMenu>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/text/Cp1257.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/StatusLine.h"
#include "editor/testset/Test1.h"
#include "editor/testset/Test2.h"

namespace lindar {
namespace {

// Carries out the run commands and the entry of a test. A menu command usually commits pending
// edits, shows its message in the status line and hands a step on the situation to the document's
// RunCommand, which runs it and notifies the views. The public runs, asked for by fields and tape
// views, skip the commit and go through MoveSituation instead. The texts here are the messages of
// both routes. The grid's cursor supplies the target of the two commands that run to a state or a
// table cell.
struct TRunTexts {
    std::string toState = Cp("Minnakse seisundisse ");
    std::string toCommand = Cp("Töötadakse käsuni (");
    std::string noCommand = Cp("Käsku on võimatu täita!!!");
    std::string toTapeChange = Cp("Masin töötab lindi muutmiseni.");
    std::string stepForward = Cp("Masin töötab sammu edasi.");
    std::string stepBack = Cp("Masin läheb tööga sammu tagasi.");
    std::string noStepBack = Cp("Masin ei saa tööga sammu tagasi minna.");
    std::string blind = Cp("Masin pannakse pimesi tööle.");
    std::string fromStart = Cp("Masin alustab tööd algusest.");
    std::string refreshed = Cp("Situatsioon on värskendatud.");
    std::string toHeadPlace = Cp("Masin töötab pea jõudmiseni kohani ");
    std::string toTimeMoment = Cp("Minnakse sisestatud ajamomendini.");
};

// The texts are converted once, on the first call, and the same object serves every later message.
const TRunTexts& Texts() {
    static const TRunTexts texts;
    return texts;
}

QKeySequence Key(Qt::Key key) { return QKeySequence(QKeyCombination(key)); }

}  // namespace

// The grid is kept by reference and its cursor is read at each command, so it must outlive the use
// of these actions.
TRunHandler::TRunHandler(QWidget& window, TMachineDocument& document, TStatusLine& status, TDrawGrid& grid)
    : TCommandHandler(window, document, status), FGrid(grid) {
    using H = TRunHandler;
    TestiSisestamine =
        Command("TestiSisestamine", QStringLiteral("Testi Sisestamine"), &H::TestiSisestamineClick, Key(Qt::Key_F3));
    TOlekuni = Command("TOlekuni", QStringLiteral("Tööta &Seisundini"), &H::TOlekuniClick, Key(Qt::Key_F4));
    TOlekuni->setToolTip(QStringLiteral("Reale, kus asub aktiivse lahtri viit, jõudmiseni"));
    TKasuni = Command("TKasuni", QStringLiteral("Tööta &Käsuni"), &H::TKasuniClick, Key(Qt::Key_F5));
    TKasuni->setToolTip(QStringLiteral("Lahtrisse, kus asub aktiivse lahtri viit, jõudmiseni"));
    TLindiMuut = Command("TLindiMuut", QStringLiteral("Tööta Lindi &Muutmiseni"), &H::TLindiMuutClick, Key(Qt::Key_F6));
    SammEdasi = Command("SammEdasi", QStringLiteral("Samm Testil &Edasi"), &H::SammEdasiClick, Key(Qt::Key_F7));
    SammTagasi = Command("SammTagasi", QStringLiteral("Samm Testil &Tagasi"), &H::SammTagasiClick, Key(Qt::Key_F8));
    TPimesi = Command("TPimesi", QStringLiteral("Tööta Testil &Pimesi"), &H::TPimesiClick, Key(Qt::Key_F9));
    AlustaToodAlguses = Command("AlustaToodAlguses", QStringLiteral("&Alusta Tööd Algusest"),
                                &H::AlustaToodAlgusesClick, Key(Qt::Key_F10));
    VrskendaSituatsiooni1 = Command("VrskendaSituatsiooni1", QStringLiteral("&Värskenda Situatsiooni"),
                                    &H::VrskendaSituatsiooni1Click, Key(Qt::Key_F11));
    VrskendaSituatsiooni1->setEnabled(false);  // until the status bar finds the situation stale
    for (QAction* item : {TestiSisestamine, TOlekuni, TKasuni, TLindiMuut, SammEdasi, SammTagasi, TPimesi,
                          AlustaToodAlguses, VrskendaSituatsiooni1}) {
        // An action without a tooltip of its own returns its menu text without the ampersand, so
        // this loop must follow the setToolTip calls above.
        item->setStatusTip(item->toolTip());
    }
}

TTestDialoog1& TRunHandler::TestDialoog1() {
    if (!FTestDialoog1) {
        // The dialog gets a function instead of a reference to the machine: it lives on when the
        // document replaces its machine, and a stored reference would then dangle.
        FTestDialoog1 = new TTestDialoog1([this]() -> const TMasin& { return FDocument.Masin(); }, &FWindow);
    }
    return *FTestDialoog1;
}

TTestDialoog2& TRunHandler::TestDialoog2() {
    if (!FTestDialoog2) {
        FTestDialoog2 = new TTestDialoog2([this]() -> const TMasin& { return FDocument.Masin(); }, &FWindow);
    }
    return *FTestDialoog2;
}

TTestEntryDialog& TRunHandler::TestEntryDialog() {
    // The type is read at each call, so after a change of machine or properties the next test
    // entry gets the matching dialog.
    const int type = FDocument.Masin().TaskType;
    if (type == 3 || type == 4) return TestDialoog2();
    return TestDialoog1();
}

bool TRunHandler::CommitOpenTestDialog() {
    // The pointers are used directly, since TestDialoog1() and TestDialoog2() would create a
    // dialog merely to find it closed. Both may still be null.
    for (TTestEntryDialog* dialog :
         {static_cast<TTestEntryDialog*>(FTestDialoog1), static_cast<TTestEntryDialog*>(FTestDialoog2)}) {
        if (dialog && dialog->Tag == 1) {
            dialog->CommitEdits();
            return true;
        }
    }
    return false;
}

void TRunHandler::Run(const std::string& message, const std::function<void(TSituatsioon&)>& step) {
    // Committing comes first because it can itself run a field's command, with a message of its
    // own. This command's message then replaces that one, and `step` works on the committed model.
    FDocument.CommitAllEdits();
    FStatus.ShowMessage(message);
    FDocument.RunCommand(step);
}

std::string TRunHandler::ToStateMessage(int state) const {
    // With Letters starting with "q" and state 3 this gives "Minnakse seisundisse q3."; substr(0,
    // 1) yields an empty string, not an exception, when Letters is empty.
    return Texts().toState + FDocument.Masin().Letters.substr(0, 1) + std::to_string(state) + ".";
}

void TRunHandler::TestiSisestamineClick() {
    FDocument.CommitAllEdits();
    TTestEntryDialog& dialog = TestEntryDialog();
    // Filled at each opening, so entries left from an earlier cancelled dialog do not come back.
    // On cancel SetTest is not called and the views hear nothing.
    dialog.FTest = FDocument.Situatsioon().Test();
    if (dialog.exec() != QDialog::Accepted) return;
    FDocument.SetTest(dialog.FTest);
}

void TRunHandler::TOlekuniClick() {
    FDocument.CommitAllEdits();
    // The cursor's row number is used directly as the state number. It is read after the commit
    // and captured by value.
    const int r = FGrid.Row();
    FStatus.ShowMessage(ToStateMessage(r));
    FDocument.RunCommand([r](TSituatsioon& s) { s.RunToState(r); });
}

void TRunHandler::TKasuniClick() {
    const TMasin& m = FDocument.Masin();
    // Columns beyond the symbols have no command to run to: with 3 symbols, column 3 passes and
    // column 4 is refused. The refusal comes before the commit, so pending edits stay pending.
    if (FGrid.Col() > m.SymbolCount()) {
        FStatus.ShowMessage(Texts().noCommand);
        return;
    }
    FDocument.CommitAllEdits();
    const int r = FGrid.Row();
    const int k = FGrid.Col();
    // Columns count from 1 and the alphabet's characters from 0, hence k - 1. For row 2, column 3,
    // letter "q" and alphabet "_01" the text is "Töötadakse käsuni (q2,'1').".
    FStatus.ShowMessage(Texts().toCommand + m.Letters.substr(0, 1) + std::to_string(r) + ",'" +
                        m.BlankAlphabet.substr(static_cast<std::size_t>(k - 1), 1) + "').");
    FDocument.RunCommand([r, k](TSituatsioon& s) { s.RunToCommand(r, k); });
}

void TRunHandler::TLindiMuutClick() {
    Run(Texts().toTapeChange, [](TSituatsioon& s) { s.RunToTapeChange(); });
}

void TRunHandler::SammEdasiClick() {
    // The moment is read inside the step, after Run has committed the edits, because the commit
    // may have moved it. From moment 5 this runs to 6.
    Run(Texts().stepForward, [](TSituatsioon& s) { s.RunToTimeMoment(s.TimeMoment() + 1); });
}

void TRunHandler::SammTagasiClick() {
    // At the start there is nothing to step back to, so only the message appears: no commit, no
    // run and no signal.
    if (FDocument.Situatsioon().TimeMoment() == 0) {
        FStatus.ShowMessage(Texts().noStepBack);
        return;
    }
    // Committing may have run a field's command to time moment 0.
    Run(Texts().stepBack, [](TSituatsioon& s) { s.RunToTimeMoment(std::max(s.TimeMoment() - 1, 0)); });
}

void TRunHandler::TPimesiClick() {
    Run(Texts().blind, [](TSituatsioon& s) { s.RunBlind(); });
}

void TRunHandler::AlustaToodAlgusesClick() {
    // Moment 0 is the start of the run, so starting over needs no operation of its own.
    Run(Texts().fromStart, [](TSituatsioon& s) { s.RunToTimeMoment(0); });
}

void TRunHandler::VrskendaSituatsiooni1Click() {
    // RunCommand also emits statusChanged after the step, which ends the hint that the situation
    // is stale.
    Run(Texts().refreshed, [](TSituatsioon& s) { s.Refresh(); });
}

// No commit here or in the two runs below: committing a field can itself lead to them, and a
// commit from inside would start that round again.
void TRunHandler::RunToHeadPlace(int place) {
    FStatus.ShowMessage(Texts().toHeadPlace + std::to_string(place) + ".");
    FDocument.MoveSituation([place](TSituatsioon& s) { s.RunToHeadPlace(place); });
}

void TRunHandler::RunToState(int state) {
    // Uses the same text as the menu command that runs to the cursor's row, so both ways of
    // reaching a state read alike.
    FStatus.ShowMessage(ToStateMessage(state));
    FDocument.MoveSituation([state](TSituatsioon& s) { s.RunToState(state); });
}

void TRunHandler::RunToTimeMoment(int moment) {
    FStatus.ShowMessage(Texts().toTimeMoment);
    FDocument.MoveSituation([moment](TSituatsioon& s) { s.RunToTimeMoment(moment); });
}

}  // namespace lindar
