// The options and help commands: the settings flag, the grid font, the three colours of the colour table,
// the help topics and the about box.
#pragma once

#include <QFont>

#include "editor/mainwindow/CommandHandler.h"

namespace lindar {

class TAboutDialog;

class TOptionsHandler : public TCommandHandler {
    Q_OBJECT
public:
    TOptionsHandler(QWidget& window, TMachineDocument& document, TStatusLine& status);

    QAction* Omadustesalvestamine1;  // check mark: write the settings file at the end (else it is deleted)
    QAction* Kirjastiil;             // the grid font
    QAction* AktiivseLahtriVarv1;    // background of the command that runs next (colour table entry 1)
    QAction* MrgitudTKtaustavrv1;    // "Märgitud T. K. taustavärv": that command when selected (entry 2)
    QAction* igeVastusetaustavrv1;   // "Õige Vastuse taustavärv": background of the right answer (entry 3)
    QAction *Kasutusjuhend, *MOTM, *Programmist;  // help: contents, what a Turing machine is, about

    // The font of the grid, the tape views and the fields; always fixed-pitch.
    QFont FGridFont;

    // The about box, made on first use and kept for the whole run.
    TAboutDialog& AboutDialog();

signals:
    void gridFontChanged();         // FGridFont was chosen anew
    void colourChanged(int entry);  // colour table entry 1, 2 or 3 was chosen anew

private:
    void KirjastiilClick();
    void AktiivseLahtriVarv1Click();
    void MrgitudTKtaustavrv1Click();
    void igeVastusetaustavrv1Click();
    void KasutusjuhendClick();
    void MOTMClick();
    void ProgrammistClick();
    // Asks for the colour of table entry `entry` and puts it into the table; says colourChanged unless cancelled.
    void ChooseColour(int entry);

    TAboutDialog* FAboutDialog = nullptr;
};

}  // namespace lindar
