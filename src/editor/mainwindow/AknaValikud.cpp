// The main window's options and help commands: machine properties, the grid font, the three colours, the help
// topics and the about box.
#include <optional>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "editor/machine/MasinaOmadused.h"
#include "editor/mainwindow/About.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/platform/BgrColour.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "core/platform/Platform.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/IntEdit.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"
#include "core/text/Cp1257.h"

namespace lindar {
namespace {

// The colour the user chose for colour table entry `entry`, put into the table; nothing when cancelled.
std::optional<QColor> ChooseTableColour(QWidget* parent, std::size_t entry) {
    const auto colour = StandardDialogs().ChooseColour(parent, FromBgr(ColourTable()[entry]));
    // The table keeps BGR values, hence the conversion both ways; a cancelled dialog leaves the
    // entry as it was.
    if (colour) ColourTable()[entry] = ToBgr(*colour);
    return colour;
}

}  // namespace

TAboutDialog& TAken::AboutDialog() {
    // Made at the first call and kept; as a child of the window it is deleted with it.
    if (!FAboutDialog) FAboutDialog = new TAboutDialog(this);
    return *FAboutDialog;
}

void TAken::MasinaParameetridClick() {
    ApplicationEvents1Deactivate();
    if (MODialog().ShowEdit(*FMasin) != QDialog::Accepted) return;
    DrawGrid1->viewport()->update();
    ShowDescription();
    // The state field shows the first character of Letters before the number, as in q5; an empty
    // Letters gives an empty prefix, since substr(0, 1) does not throw.
    FIntEdits[2]->SetPrefix(FMasin->Letters.substr(0, 1));
    // Scrolls to the unchanged leftmost cell, so that ScrollTapeViews works out the off-tape cells
    // again from the machine's TaskType; nothing runs and the head stays.
    ShowSituation();
    RefreshStatusBar();
    ShowStatusMessage(Cp("Muudeti masina omadusi!"));
}

void TAken::KirjastiilClick() {
    ApplicationEvents1Deactivate();
    const auto font = StandardDialogs().ChooseFont(this, FGridFont);
    if (!font) return;
    FGridFont = *font;
    // Set after the copy, because the assignment would overwrite the flag.
    FGridFont.setFixedPitch(true);
    ApplyGridFont();
}

void TAken::AktiivseLahtriVarv1Click() {
    // The test is for a choice, not for the colour's value, so black counts too; cancelling
    // repaints nothing.
    if (ChooseTableColour(this, 1)) DrawGrid1->viewport()->update();
}

void TAken::MrgitudTKtaustavrv1Click() {
    if (ChooseTableColour(this, 2)) DrawGrid1->viewport()->update();
}

void TAken::igeVastusetaustavrv1Click() {
    // The answer view is handed its colour directly; the running tape view is not touched.
    if (const auto colour = ChooseTableColour(this, 3)) Konfiguratsioon1->SetEditColour(*colour);
}

void TAken::KasutusjuhendClick() {
    ApplicationEvents1Deactivate();
    Platform().help->ShowTopic("Sissejuhatus");
}

void TAken::MOTMClick() {
    ApplicationEvents1Deactivate();
    Platform().help->ShowTopic("TuringiMasin");
}

void TAken::ProgrammistClick() {
    ApplicationEvents1Deactivate();
    AboutDialog().exec();
}

}  // namespace lindar
