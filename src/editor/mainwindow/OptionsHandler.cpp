// The options and help commands of the main window.
#include "editor/mainwindow/OptionsHandler.h"

#include "core/platform/Platform.h"
#include "core/settings/Seaded.h"
#include "editor/mainwindow/About.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "editor/platform/BgrColour.h"

namespace lindar {

// Builds the options and help actions and carries out their commands. The font and colour commands
// share one pattern: ask through a standard dialog, leave everything as it was on cancel,
// otherwise store the choice and then emit a signal so that listeners find the new value in place.
// The font is kept in this object, the colours in the shared colour table. The font, help and
// about commands first have the document commit pending edits; the colour commands do not.
TOptionsHandler::TOptionsHandler(QWidget& window, TMachineDocument& document, TStatusLine& status)
    : TCommandHandler(window, document, status) {
    using H = TOptionsHandler;
    // Made with Item rather than Command because a click runs no handler: the check mark itself is
    // the setting.
    Omadustesalvestamine1 = Item("Omadustesalvestamine1", QStringLiteral("&Parameetrite salvestamine"));
    Omadustesalvestamine1->setCheckable(true);
    Kirjastiil = Command("Kirjastiil", QStringLiteral("&Kirjastiil"), &H::KirjastiilClick);
    AktiivseLahtriVarv1 =
        Command("AktiivseLahtriVarv1", QStringLiteral("&Täidetava Käsu taustavärv"), &H::AktiivseLahtriVarv1Click);
    MrgitudTKtaustavrv1 =
        Command("MrgitudTKtaustavrv1", QStringLiteral("&Märgitud T. K. taustavärv"), &H::MrgitudTKtaustavrv1Click);
    igeVastusetaustavrv1 =
        Command("igeVastusetaustavrv1", QStringLiteral("Õige Vastuse taustavärv"), &H::igeVastusetaustavrv1Click);
    Kasutusjuhend = Command("Kasutusjuhend", QStringLiteral("&Kasutusjuhend"), &H::KasutusjuhendClick,
                            QKeySequence(QKeyCombination(Qt::Key_F1)));
    MOTM = Command("MOTM", QStringLiteral("&Mis on Vivuriz Orado"), &H::MOTMClick);
    Programmist = Command("Programmist", QStringLiteral("&Sellest Programmist Siin"), &H::ProgrammistClick);
}

TAboutDialog& TOptionsHandler::AboutDialog() {
    // The window is the parent and deletes the dialog, so there is no delete here.
    if (!FAboutDialog) FAboutDialog = new TAboutDialog(&FWindow);
    return *FAboutDialog;
}

void TOptionsHandler::KirjastiilClick() {
    FDocument.CommitAllEdits();
    const auto font = StandardDialogs().ChooseFont(&FWindow, FGridFont);
    if (!font) return;
    FGridFont = *font;
    // The chosen font replaces the old one whole, including this flag, so it has to be set again
    // after each choice.
    FGridFont.setFixedPitch(true);
    emit gridFontChanged();
}

void TOptionsHandler::ChooseColour(int entry) {
    const auto at = static_cast<std::size_t>(entry);
    // The table keeps colours in BGR form, so the entry is converted for the dialog here and
    // converted back before it is stored.
    const auto colour = StandardDialogs().ChooseColour(&FWindow, FromBgr(ColourTable()[at]));
    if (!colour) return;
    ColourTable()[at] = ToBgr(*colour);
    emit colourChanged(entry);
}

// The number is both the index into the colour table and the argument of colourChanged, so the two
// must stay the same.
void TOptionsHandler::AktiivseLahtriVarv1Click() { ChooseColour(1); }

void TOptionsHandler::MrgitudTKtaustavrv1Click() { ChooseColour(2); }

void TOptionsHandler::igeVastusetaustavrv1Click() { ChooseColour(3); }

void TOptionsHandler::KasutusjuhendClick() {
    FDocument.CommitAllEdits();
    Platform().Help->ShowTopic("Sissejuhatus");
}

void TOptionsHandler::MOTMClick() {
    FDocument.CommitAllEdits();
    Platform().Help->ShowTopic("TuringiMasin");
}

void TOptionsHandler::ProgrammistClick() {
    FDocument.CommitAllEdits();
    AboutDialog().exec();
}

}  // namespace lindar
