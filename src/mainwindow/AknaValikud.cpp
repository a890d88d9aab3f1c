// The main window's options and help commands: machine properties, the grid font, the three colours, the help
// topics and the about box.
#include "execution/Situatsioon.h"
#include "machine/Masin.h"
#include "machine/MasinaOmadused.h"
#include "mainwindow/About.h"
#include "mainwindow/AknaKontroll.h"
#include "mainwindow/ControlBar.h"
#include "mainwindow/DrawGrid.h"
#include "mainwindow/StandardDialogs.h"
#include "platform/Platform.h"
#include "platform/qt/QtText.h"
#include "tapeview/IntEdit.h"
#include "tapeview/KonfiguratsiooniKontroll.h"
#include "text/Cp1257.h"

namespace lindar {
namespace {

// Carries out the commands that alter the machine's properties or the editor's look, and those
// that open help. The changing commands ask through a dialog, return with nothing altered when it
// gives no answer, then store the answer and refresh what displays it. Colours are stored as
// numbers with red in the lowest byte, so they are converted on the way to and from QColor:
// 0x0000FF is pure red.
QColor FromBgr(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The inverse of FromBgr, with alpha dropped: red 255, green 128, blue 0 gives 0x0080FF.
std::uint32_t ToBgr(const QColor& c) {
    return static_cast<std::uint32_t>(c.red()) | (static_cast<std::uint32_t>(c.green()) << 8) |
           (static_cast<std::uint32_t>(c.blue()) << 16);
}

}  // namespace

TAboutDialog& TAken::AboutDialog() {
    // Built on first use and reused later; the window is its parent and deletes it.
    if (!FAboutDialog) FAboutDialog = new TAboutDialog(this);
    return *FAboutDialog;
}

void TAken::MasinaParameetridClick() {
    ApplicationEvents1Deactivate();
    if (MODialog().ShowEdit(*FMasin) != QDialog::Accepted) return;
    DrawGrid1->viewport()->update();
    ShowDescription();
    // The prefix is the first of the machine's letters, which the dialog may have changed; substr
    // gives an empty prefix when there are none.
    FIntEdits[2]->SetPrefix(FMasin->Letters.substr(0, 1));
    ShowSituation();
    RefreshStatusBar();
    ShowStatusMessage(Cp("Muudeti masina omadusi!"));
}

void TAken::KirjastiilClick() {
    ApplicationEvents1Deactivate();
    const auto font = StandardDialogs().ChooseFont(this, FGridFont);
    if (!font) return;
    FGridFont = *font;
    // Set again on whatever font was chosen, so that the grid still asks for a fixed-pitch one.
    FGridFont.setFixedPitch(true);
    ApplyGridFont();
    // Band heights follow the font.
    FBands->Relayout();
}

void TAken::AktiivseLahtriVarv1Click() {
    const auto colour = StandardDialogs().ChooseColour(this, FromBgr(ColourTable()[1]));
    if (!colour) return;
    ColourTable()[1] = ToBgr(*colour);
    DrawGrid1->viewport()->update();
}

void TAken::MrgitudTKtaustavrv1Click() {
    const auto colour = StandardDialogs().ChooseColour(this, FromBgr(ColourTable()[2]));
    if (!colour) return;
    ColourTable()[2] = ToBgr(*colour);
    DrawGrid1->viewport()->update();
}

void TAken::igeVastusetaustavrv1Click() {
    const auto colour = StandardDialogs().ChooseColour(this, FromBgr(ColourTable()[3]));
    if (!colour) return;
    ColourTable()[3] = ToBgr(*colour);
    // This colour is handed to the tape's control, so the grid needs no repaint.
    Konfiguratsioon1->SetEditColour(*colour);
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
