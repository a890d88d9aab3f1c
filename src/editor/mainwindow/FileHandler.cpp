// The machine commands of the main window.
#include "editor/mainwindow/FileHandler.h"

#include <QMenu>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/machine/Teated.h"
#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"
#include "editor/machine/MasinaOmadused.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/ReopenMenu.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "editor/mainwindow/StatusLine.h"

namespace lindar {
namespace {

// Built on the first call of Texts() and shared from then on, like the texts of the editing
// commands.
struct TFileTexts {
    std::string notModified = Cp("Masinat pole muudetud!");
    std::string propertiesChanged = Cp("Muudeti masina omadusi!");
    std::string saveMachine = Cp("Kas soovite masina salvestada?");
};
const TFileTexts& Texts() {
    static const TFileTexts texts;
    return texts;
}

// Captions and patterns alternate, separated by bars: a caption, its pattern, then the next pair.
const QString kFilter = QStringLiteral("Vivuriz orado (*.lnd)|*.lnd|Kõik failid (*.*)|*.*");

TFileDialogSpec OpenSpec() { return {QStringLiteral("Vivuriz oradoa avamine"), kFilter, QStringLiteral("*.lnd")}; }

// The last field is the bare extension here, while OpenSpec gives a pattern with a star.
TFileDialogSpec SaveSpec() { return {QStringLiteral("Vivuriz oradoa salvestamine"), kFilter, QStringLiteral("lnd")}; }

// The path without its last four characters, followed by ".bak".
std::string BackupName(const std::string& path) {
    // "kala.lnd" has 8 characters, so the first 4 are kept and the result is "kala.bak". The size
    // test matters for names shorter than 4: the unsigned subtraction would wrap round and keep
    // the whole name.
    return path.substr(0, path.size() >= 4 ? path.size() - 4 : 0) + ".bak";
}

QKeySequence Ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

}  // namespace

TFileHandler::TFileHandler(QWidget& window, TMachineDocument& document, TStatusLine& status)
    : TCommandHandler(window, document, status) {
    Uus = Command("Uus", QStringLiteral("&Uus Masin"), &TFileHandler::UusClick, Ctrl(Qt::Key_U));
    Ava = Command("Ava", QStringLiteral("&Ava"), &TFileHandler::AvaClick, Ctrl(Qt::Key_O));
    Salvesta1 = Command("Salvesta1", QStringLiteral("&Salvesta"), &TFileHandler::Salvesta1Click, Ctrl(Qt::Key_S));
    SalvestaKui = Command("SalvestaKui", QStringLiteral("Salvesta &Kui"), &TFileHandler::SalvestaKuiClick);
    Valjumine = Command("Valjumine", QStringLiteral("&Väljumine"), &TFileHandler::ValjumineClick);
    MasinaParameetrid =
        Command("MasinaParameetrid", QStringLiteral("&Masina Omadused"), &TFileHandler::MasinaParameetridClick);
    // This item has no click method. Its check mark is the whole setting, and MakeBackup reads it
    // at the time of each save.
    baksalvestamine1 = Item("baksalvestamine1", QStringLiteral("Masinate bak - &Salvestamine"));
    baksalvestamine1->setCheckable(true);
    baksalvestamine1->setChecked(true);

    Taasava = new QMenu(QStringLiteral("&Taasava"), &window);
    Taasava->setObjectName(QStringLiteral("Taasava"));
    FMachineList = new TReopenMenu(Taasava);
    // An entry picked in the submenu arrives here with its path and goes on to ReopenMachine.
    FMachineList->OnOpen = [this](QAction&, const std::string& path) { ReopenMachine(path); };
}

TMODialog& TFileHandler::MODialog() {
    if (!FMODialog) FMODialog = new TMODialog(&FWindow);
    return *FMODialog;
}

// An unmodified machine gives true at once, without a question. Otherwise the free function of the
// same name runs the dialogue with the callbacks passed to it; the `lindar::` is needed because
// the plain name would find this member.
bool TFileHandler::AskToSave(bool goOnWhenNameCancelled) {
    TMasin& machine = FDocument.Masin();
    if (!machine.IsModified()) return true;
    return lindar::AskToSave({Texts().saveMachine, [&machine] { return machine.FileName; },
                              [this] { return StandardDialogs().SaveFileName(&FWindow, SaveSpec()); },
                              goOnWhenNameCancelled,
                              [this](const std::string& path) {
                                  // The copy has to be made before SaveMachine writes to the same
                                  // path, or the earlier contents would be lost.
                                  MakeBackup(path);
                                  return FDocument.SaveMachine(path);
                              }});
}

// Reads the name of the machine the document holds now, so callers that replace the machine must
// call this first. A machine without a file adds nothing.
void TFileHandler::RememberFileName() {
    const std::string& name = FDocument.Masin().FileName;
    if (!name.empty()) FMachineList->Add(name);
}

// Does nothing when the backup item is unchecked or when no file exists at the path yet, as with a
// first save under a new name.
void TFileHandler::MakeBackup(const std::string& path) {
    if (!baksalvestamine1->isChecked() || !Platform().Files->Exists(path)) return;
    // Never replaces an existing backup copy: the copy is the file as it was before the first save that found
    // none. The file keeps its name, so a save that fails after this still leaves it there. A backup that
    // cannot be made is silently skipped.
    Platform().Files->CopyNoReplace(path, BackupName(path));
}

void TFileHandler::UusClick() {
    FDocument.CommitAllEdits();
    // A cancelled save dialog or a save that failed (it has shown its message) stops the command: going on
    // would throw the unsaved machine away.
    if (!AskToSave(false)) return;
    std::unique_ptr<TMasin> made;
    // Both tests are needed: `made` starts out null, and AdoptMachine must get a real machine.
    if (MODialog().ShowNew(FDocument.Situatsioon(), made) == QDialog::Accepted && made) {
        // Has to come before AdoptMachine, which destroys the outgoing machine along with its file
        // name.
        RememberFileName();
        FDocument.AdoptMachine(std::move(made));  // the dialog has bound the situation to it
    } else {
        // The current machine stays in place; only the title prefix is set, to the one a
        // successful save also sets.
        FDocument.SetTitlePrefix(QStringLiteral("Lindar - "));
    }
}

// The save question comes before the file dialog, so a Cancel there means no file is asked for.
// Cancelling the file dialog keeps the current machine.
void TFileHandler::AvaClick() {
    FDocument.CommitAllEdits();
    if (!AskToSave(false)) return;
    const auto path = StandardDialogs().OpenFileName(&FWindow, OpenSpec());
    if (!path) {
        FDocument.SetTitlePrefix(QStringLiteral("Lindar - "));
        return;
    }
    OpenMachinePath(*path);
}

// Same course as AvaClick, with the path already known.
void TFileHandler::ReopenMachine(const std::string& path) {
    FDocument.CommitAllEdits();
    if (!AskToSave(false)) return;
    OpenMachinePath(path);
}

// The outgoing file enters the recent list and the one being opened leaves it. With a.lnd open,
// choosing b.lnd adds a and removes b. Choosing a.lnd again adds it and then removes it, so the
// open file is not listed; the reverse order would leave it there.
void TFileHandler::OpenMachinePath(const std::string& path) {
    RememberFileName();
    FMachineList->Remove(path);
    FDocument.OpenMachine(path);
}

// Commits first, because the commit itself may be what makes the machine modified.
void TFileHandler::Salvesta1Click() {
    FDocument.CommitAllEdits();
    TMasin& machine = FDocument.Masin();
    if (!machine.IsModified()) {
        FStatus.ShowMessage(Texts().notModified);
        return;
    }
    // A machine that has no file yet is saved through the Save As command, which asks for a name.
    if (machine.FileName.empty()) {
        SalvestaKuiClick();
        return;
    }
    MakeBackup(machine.FileName);
    // The message appears only when SaveMachine reports success.
    if (FDocument.SaveMachine(machine.FileName)) FStatus.ShowMessage(Message(kMsgMachineSaved));
}

void TFileHandler::SalvestaKuiClick() {
    FDocument.CommitAllEdits();
    const auto chosen = AskSavePath(&FWindow, SaveSpec(), Message(kMsgOverwriteFile));
    if (!chosen) return;
    const std::string& path = *chosen;
    // Called before the save, while the machine still carries its former name, so that the former
    // file can be reopened from the list.
    RememberFileName();
    MakeBackup(path);
    // The saved file is the machine's own now, so it leaves the recent list.
    const bool saved = FDocument.SaveMachine(path);
    FMachineList->Remove(path);
    if (saved) FStatus.ShowMessage(Message(kMsgMachineSaved));
}

// Asks nothing itself: close() sends the window a close event, and the window may still refuse it.
void TFileHandler::ValjumineClick() {
    FDocument.CommitAllEdits();
    FWindow.close();
}

void TFileHandler::MasinaParameetridClick() {
    FDocument.CommitAllEdits();
    // EditMachine passes on the dialog's answer: accepting emits machineChanged and then shows the
    // message, cancelling does neither.
    if (FDocument.EditMachine([this](TMasin& m) { return MODialog().ShowEdit(m) == QDialog::Accepted; })) {
        FStatus.ShowMessage(Texts().propertiesChanged);
    }
}

}  // namespace lindar
