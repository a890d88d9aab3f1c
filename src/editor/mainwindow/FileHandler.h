// The machine commands: new, open, reopen, save, save as, exit and the machine's properties, with the save
// question before a machine is replaced and the backup copy before a file is overwritten.
#pragma once

#include <string>

#include "editor/mainwindow/CommandHandler.h"

class QMenu;

namespace lindar {

class TMODialog;
class TReopenMenu;

class TFileHandler : public TCommandHandler {
public:
    TFileHandler(QWidget& window, TMachineDocument& document, TStatusLine& status);

    // The items of the machine menu, the properties item of the options menu and the backup flag (checked
    // at first: before overwriting a machine file, it is renamed to its .bak name).
    QAction *Uus, *Ava, *Salvesta1, *SalvestaKui, *Valjumine, *MasinaParameetrid, *baksalvestamine1;
    QMenu* Taasava;             // the recent machines submenu
    TReopenMenu* FMachineList;  // its entries

    // The properties dialog, made on first use and kept for the whole run.
    TMODialog& MODialog();

    // Asks to save a modified machine (Yes, No, Cancel); false when the command or the closing is to stop:
    // Cancel or a save that failed. A cancelled save dialog gives `goOnWhenNameCancelled`.
    bool AskToSave(bool goOnWhenNameCancelled);
    // Puts the machine's file, if it has one, into the recent list.
    void RememberFileName();
    // Opens the recent machine `path` (its entry has left the list already).
    void ReopenMachine(const std::string& path);
    // The open command (Ctrl+O): the save question, then the open dialog.
    void AvaClick();

private:
    void UusClick();
    void Salvesta1Click();
    void SalvestaKuiClick();
    void ValjumineClick();
    void MasinaParameetridClick();
    // Open and Reopen from the point where the path is known.
    void OpenMachinePath(const std::string& path);
    void MakeBackup(const std::string& path);

    TMODialog* FMODialog = nullptr;
};

}  // namespace lindar
