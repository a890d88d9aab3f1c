// The editing commands of the main window's command grid.
#include "editor/mainwindow/EditHandler.h"

#include "core/machine/Masin.h"
#include "core/text/Cp1257.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/LKNRida.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/StatusLine.h"
#include "editor/mainwindow/Tabel.h"
#include "editor/mainwindow/UnitMinnaReale.h"

namespace lindar {
namespace {

// The messages go through Cp once, when Texts() is first called, and the same strings are handed
// out afterwards.
struct TEditTexts {
    std::string undone = Cp("Tühistati viimane muudatus!");
    std::string redone = Cp("Taastati viimane muudatus!");
};
const TEditTexts& Texts() {
    static const TEditTexts texts;
    return texts;
}

// Wraps a key combination such as Ctrl+Z as the QKeySequence that Command takes.
QKeySequence Keys(QKeyCombination key) { return QKeySequence(key); }

}  // namespace

// Ties the actions to their click methods. The same methods are also given to the grid's
// controller, so a command takes one path whether it comes from a menu, a shortcut or the grid's
// own keys.
TEditHandler::TEditHandler(QWidget& window, TMachineDocument& document, TStatusLine& status, TDrawGrid& grid,
                           TTabel& table)
    : TCommandHandler(window, document, status), FGrid(grid), FTabel(table) {
    using H = TEditHandler;
    Thista1 = Command("Thista1", QStringLiteral("Tühista"), &H::Thista1Click, Keys(Qt::CTRL | Qt::Key_Z));
    Taasta1 = Command("Taasta1", QStringLiteral("Taasta"), &H::Taasta1Click, Keys(Qt::CTRL | Qt::Key_Y));
    Loika = Command("Loika", QStringLiteral("&Lõika Lahtrid"), &H::LoikaClick, Keys(Qt::CTRL | Qt::Key_X));
    Kopeeri = Command("Kopeeri", QStringLiteral("&Kopeeri Lahtrid"), &H::KopeeriClick, Keys(Qt::CTRL | Qt::Key_C));
    Paigalda = Command("Paigalda", QStringLiteral("&Paigalda Lahtrid"), &H::PaigaldaClick, Keys(Qt::CTRL | Qt::Key_V));
    Kustuta = Command("Kustuta", QStringLiteral("&Kustuta Lahtrid"), &H::KustutaClick, Keys(Qt::CTRL | Qt::Key_Delete));
    Lisarida = Command("Lisarida", QStringLiteral("Lisa Rida"), &H::LisaridaClick, Keys(Qt::ALT | Qt::Key_Insert));
    Lisanrida = Command("Lisanrida", QStringLiteral("&Lisa N Rida"), &H::LisanridaClick);
    Eemaldarida =
        Command("Eemaldarida", QStringLiteral("Eemalda Rida"), &H::EemaldaridaClick, Keys(Qt::ALT | Qt::Key_Delete));
    Eemaldanrida = Command("Eemaldanrida", QStringLiteral("&Eemalda N Rida"), &H::EemaldanridaClick);
    KustutaPoolikudKasud1 =
        Command("KustutaPoolikudKasud1", QStringLiteral("Kustuta Poolikud Käsud"), &H::KustutaPoolikudKasud1Click);
    MinnaReale =
        Command("MinnaReale", QStringLiteral("Minna Reale"), &H::MinnaRealeClick, Keys(Qt::CTRL | Qt::Key_Space));

    // The grid's own keys for these commands (Ctrl+Insert, Delete, Shift+Insert, Alt+Backspace).
    FTabel.Copy = [this] { KopeeriClick(); };
    // These callbacks hold `this`, so the controller must not call them once the handler is gone.
    FTabel.Delete = [this] { KustutaClick(); };
    FTabel.Paste = [this] { PaigaldaClick(); };
    FTabel.Undo = [this] { Thista1Click(); };
}

TFormMinnaReale& TEditHandler::FormMinnaReale() {
    if (!FFormMinnaReale) FFormMinnaReale = new TFormMinnaReale(&FWindow);
    return *FFormMinnaReale;
}

// The dialog is a child of the main window, which deletes it, so the pointer here does not own it.
// Keeping one object is what lets the number box keep its history between uses.
TFormLKNRida& TEditHandler::FormLKNRida() {
    if (!FFormLKNRida) FFormLKNRida = new TFormLKNRida(&FWindow);
    return *FFormLKNRida;
}

// Pending edits are committed first, so that Undo works on a machine that already holds them. The
// comma expression drops what Undo gives and returns true, which makes EditMachine emit
// machineChanged.
void TEditHandler::Thista1Click() {
    FDocument.CommitAllEdits();
    FDocument.EditMachine([](TMasin& m) { return m.Undo(), true; });
    FStatus.ShowMessage(Texts().undone);
}

void TEditHandler::Taasta1Click() {
    FDocument.CommitAllEdits();
    FDocument.EditMachine([](TMasin& m) { return m.Redo(), true; });
    FStatus.ShowMessage(Texts().redone);
}

// The selection is read after the commit. CutBlock takes left, top, bottom, right: a selection of
// columns 2 to 4 and rows 3 to 5 is passed as 2, 3, 5, 4.
void TEditHandler::LoikaClick() {
    FDocument.CommitAllEdits();
    const TGridRect sel = FGrid.Selection();
    FDocument.EditTable([&](TMasin& m) { m.CutBlock(sel.Left, sel.Top, sel.Bottom, sel.Right); });
}

// Copying goes straight to the machine instead of through EditTable, so no tableChanged is
// emitted.
void TEditHandler::KopeeriClick() {
    FDocument.CommitAllEdits();
    const TGridRect sel = FGrid.Selection();
    FDocument.Masin().CopyBlock(sel.Left, sel.Top, sel.Bottom, sel.Right);
}

void TEditHandler::PaigaldaClick() {
    FDocument.CommitAllEdits();
    // Pasting starts from the cursor cell, column before row, and does not use the selection.
    FDocument.EditTable([this](TMasin& m) { m.PasteFromClipboard(FGrid.Col(), FGrid.Row()); });
}

// Works like LoikaClick but calls DeleteBlock; the bottom edge again comes before the right one.
void TEditHandler::KustutaClick() {
    FDocument.CommitAllEdits();
    const TGridRect sel = FGrid.Selection();
    FDocument.EditTable([&](TMasin& m) { m.DeleteBlock(sel.Left, sel.Top, sel.Bottom, sel.Right); });
}

void TEditHandler::LisaridaClick() { ChangeRows(true, false); }

void TEditHandler::LisanridaClick() { ChangeRows(true, true); }

void TEditHandler::EemaldaridaClick() { ChangeRows(false, false); }

void TEditHandler::EemaldanridaClick() { ChangeRows(false, true); }

// Shared by the four row commands. Without `askCount` the count is 1 and no dialog is shown.
void TEditHandler::ChangeRows(bool insert, bool askCount) {
    // The open cell must be finished before rows are inserted or removed, while its text still
    // belongs to the row it was typed in.
    FTabel.FinishEditing();
    const TFormLKNRida::Mode mode = insert ? TFormLKNRida::Mode::Insert : TFormLKNRida::Mode::Remove;
    // The dialog gives 0 on cancel and otherwise limits the count by the row: at row 990 an entry
    // of 50 would reach 1040, so it comes back as 10.
    const int count = askCount ? FormLKNRida().Execute(mode, FGrid.Row()) : 1;
    if (askCount) FGrid.setFocus(Qt::OtherFocusReason);
    FDocument.EditTable([&](TMasin& m) {
        // A cancelled dialog leaves the machine untouched, though EditTable still emits
        // tableChanged afterwards.
        if (count == 0) return;
        if (insert) {
            m.InsertRows(FGrid.Row(), count, kNewRecord);
        } else {
            m.RemoveRows(FGrid.Row(), count, kNewRecord);
        }
    });
}

void TEditHandler::KustutaPoolikudKasud1Click() {
    FTabel.FinishEditing();
    FDocument.EditTable([](TMasin& m) { m.RemoveHalfFilled(kNewRecord); });
}

// Moves the cursor to the chosen row and keeps its column. A result of 0 leaves the cursor where
// it was, but the grid gets the focus back in both cases.
void TEditHandler::MinnaRealeClick() {
    const int row = FormMinnaReale().Execute();
    if (row != 0) FGrid.FocusCell(FGrid.Col(), row);
    // The editor that had the focus before the dialog is closed now; the focus would go to the next field.
    FGrid.setFocus(Qt::OtherFocusReason);
}

}  // namespace lindar
