// The main window's machine-file commands: new, open, reopen, save, save as and exit, with the save question
// before a machine is replaced and the backup copy before a file is overwritten.
#include <QAction>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "editor/machine/MasinaOmadused.h"
#include "core/machine/Teated.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/ReopenMenu.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "editor/mainwindow/Tabel.h"
#include "core/platform/Platform.h"
#include "editor/platform/QtText.h"
#include "core/text/Cp1257.h"

namespace lindar {
namespace {

struct TFileTexts {
    std::string newMachine = Cp("Uus Masin!");
    std::string notModified = Cp("Masinat pole muudetud!");
};
const TFileTexts& Texts() {
    static const TFileTexts texts;
    return texts;
}

const QString kFilter = QStringLiteral("Vivuriz orado (*.lnd)|*.lnd|Kõik failid (*.*)|*.*");

TFileDialogSpec OpenSpec() { return {QStringLiteral("Vivuriz oradoa avamine"), kFilter, QStringLiteral("*.lnd")}; }

TFileDialogSpec SaveSpec() { return {QStringLiteral("Vivuriz oradoa salvestamine"), kFilter, QStringLiteral("lnd")}; }

// The path without its last four characters, followed by ".bak".
std::string BackupName(const std::string& path) {
    return path.substr(0, path.size() >= 4 ? path.size() - 4 : 0) + ".bak";
}

}  // namespace

TMODialog& TAken::MODialog() {
    if (!FMODialog) FMODialog = new TMODialog(this);
    return *FMODialog;
}

void TAken::AttachMachineFileHooks() {
    FMachineList->OnOpen = [this](QAction&, const std::string& path) { ReopenMachine(path); };
    Hooks.makeBackup = [this](const std::string& path) { MakeBackup(path); };
    Hooks.askMachineFileName = [this] { return StandardDialogs().SaveFileName(this, SaveSpec()); };
}

bool TAken::SaveBeforeReplace() {
    // A cancelled save dialog or a save that failed (it has shown its message) stops the command: going on
    // would throw the unsaved machine away.
    return AskToSaveMachine(false);
}

void TAken::MakeBackup(const std::string& path) {
    if (!baksalvestamine1->isChecked() || !Platform().files->Exists(path)) return;
    // Never replaces an existing backup copy: the copy is the file as it was before the first save that found
    // none. The file keeps its name, so a save that fails after this still leaves it there. A backup that
    // cannot be made is silently skipped.
    Platform().files->CopyNoReplace(path, BackupName(path));
}

void TAken::LoadMachineIntoWindow() {
    ShowStatusMessage(Texts().newMachine);
    if (FMasin->TableVersion >= 0) FRememberedVersion = FMasin->TableVersion;
    DrawGrid1->SetColCount(FMasin->SymbolCount() + 2);
    LoadIntoWindow();
    RefreshStatusBar();
    ApplyGridFont();
    DrawGrid1->viewport()->update();
}

void TAken::UusClick() {
    ApplicationEvents1Deactivate();
    if (!SaveBeforeReplace()) return;
    std::unique_ptr<TMasin> made;
    if (MODialog().ShowNew(*FSituatsioon, made) == QDialog::Accepted && made) {
        if (!FMasin->FileName.empty()) FMachineList->Add(FMasin->FileName);
        FMasin = std::move(made);  // the situation is bound to the new machine already
        LoadMachineIntoWindow();
    } else {
        SetCaption(QStringLiteral("Lindar - "));
        RefreshStatusBar();
    }
}

void TAken::AvaClick() {
    ApplicationEvents1Deactivate();
    if (!SaveBeforeReplace()) return;
    const auto path = StandardDialogs().OpenFileName(this, OpenSpec());
    if (!path) {
        SetCaption(QStringLiteral("Lindar - "));
        RefreshStatusBar();
        return;
    }
    OpenMachinePath(*path);
}

void TAken::ReopenMachine(const std::string& path) {
    ApplicationEvents1Deactivate();
    if (!SaveBeforeReplace()) return;
    OpenMachinePath(path);
}

void TAken::OpenMachinePath(const std::string& path) {
    if (!FMasin->FileName.empty()) FMachineList->Add(FMasin->FileName);
    FMachineList->Remove(path);
    std::unique_ptr<TMasin> made = TMasin::CreateFromFile(path);
    FSituatsioon->Init(*made);
    FMasin = std::move(made);
    LoadMachineIntoWindow();
}

void TAken::Salvesta1Click() {
    ApplicationEvents1Deactivate();
    if (!FMasin->IsModified()) {
        ShowStatusMessage(Texts().notModified);
        return;
    }
    if (FMasin->FileName.empty()) {
        SalvestaKuiClick();
        return;
    }
    MakeBackup(FMasin->FileName);
    if (FMasin->SaveToFile(FMasin->FileName)) {
        ShowStatusMessage(Message(65));
        SetCaption(QStringLiteral("Lindar - "));
    }
    RefreshStatusBar();
}

void TAken::SalvestaKuiClick() {
    ApplicationEvents1Deactivate();
    const auto chosen = AskSavePath(this, SaveSpec(), Message(64));
    if (!chosen) return;
    const std::string& path = *chosen;
    if (!FMasin->FileName.empty()) FMachineList->Add(FMasin->FileName);
    MakeBackup(path);
    const bool saved = FMasin->SaveToFile(path);
    FMachineList->Remove(path);
    if (saved) {
        ShowStatusMessage(Message(65));
        SetCaption(QStringLiteral("Lindar - "));
    }
    RefreshStatusBar();
}

void TAken::ValjumineClick() {
    ApplicationEvents1Deactivate();
    close();
}

}  // namespace lindar
