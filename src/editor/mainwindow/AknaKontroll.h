// The main window: menus, the band bar, the grid area and the status bar; start-up, the settings file,
// the close query and shutdown.
#pragma once

#include <QFont>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/Seaded.h"
#include "editor/tapeview/Graafika.h"

class QAction;
class QKeyEvent;
class QPainter;
class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;
class QToolButton;

namespace lindar {

class TControlBar;
class TAboutDialog;
class TDrawGrid;
class TFormLKNRida;
class TFormMinnaReale;
class TMODialog;
class TTabel;
struct TGridDrawState;
class TIntEdit;
class TKonfiguratsioon;
class TMasin;
class TMyControlBar;
class TReopenMenu;
class TSituatsioon;
class TSituationPanel;
class TTestideHulkDia;
class TTooTestidel;
class QtMainThreadService;
struct TestRecord;
class TTestDialoog1;
class TTestDialoog2;
class TTestEntryDialog;
class TTulemusDialoog;

// What start-up takes from outside; tests give their own program directory.
struct TAkenOptions {
    QStringList arguments;   // the command-line arguments after the program's name
    std::string programDir;  // ends with '/'; empty: the executable's directory
};

// Steps that the editing, machine-file and test-set commands provide to the close query and the save
// questions before a machine or a test set is replaced; each may be empty until its unit sets it.
struct TAkenHooks {
    // Commits the grid cell being typed, the four integer fields, the description and an open test entry
    // dialog. Until set, the integer fields are committed.
    std::function<void()> commitAllEdits;
    // Renames a machine file to its backup name when the backup flag allows it.
    std::function<void(const std::string& path)> makeBackup;
    // The machine save dialog: the chosen path, or none when cancelled.
    std::function<std::optional<std::string>()> askMachineFileName;
    // The test set, once one exists: whether it is modified, its file name (empty while untitled), the
    // save dialog and saving.
    std::function<bool()> testSetExists;
    std::function<bool()> testSetModified;
    std::function<std::string()> testSetFileName;
    std::function<std::optional<std::string>()> askTestSetFileName;
    std::function<bool(const std::string& path)> saveTestSet;  // false when it failed
};

class TAken : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs start-up (FormCreate): font check, settings file, bands, the machine
    // named by the only argument or a new one, placement.
    explicit TAken(TAkenOptions options = {}, QWidget* parent = nullptr);
    // Shutdown (FormDestroy): writes the settings file when the save-settings flag is set, else deletes it.
    ~TAken() override;

    // ---- Menus: object names as the items' names, captions exactly as shown ----
    QMenu* Masin1;
    QAction *Uus, *Ava, *Salvesta1, *SalvestaKui, *Valjumine;
    QMenu* Taasava;
    QMenu* Redigeeri;
    QAction *Thista1, *Taasta1, *Loika, *Kopeeri, *Paigalda, *Kustuta;
    QMenu* ORidadega;
    QAction *Lisarida, *Lisanrida, *Eemaldarida, *Eemaldanrida, *KustutaPoolikudKasud1, *MinnaReale;
    QMenu* TootaTestil;
    QAction *TestiSisestamine, *TOlekuni, *TKasuni, *TLindiMuut, *SammEdasi, *SammTagasi, *TPimesi, *AlustaToodAlguses,
        *VrskendaSituatsiooni1;
    QMenu* TTestideHulgaga1;
    QAction *OperatsioonidTH1, *UusTestideHulk1, *AvaTestideHulk1, *SalvestaTestideHulk1, *SalvestaKui1,
        *LisaAktiivneTestTH1;
    QMenu* TaasavaTestideHUlk1;
    QMenu* Valikud;
    QAction *MasinaParameetrid, *Omadustesalvestamine1, *baksalvestamine1, *Kirjastiil, *AktiivseLahtriVarv1,
        *MrgitudTKtaustavrv1, *igeVastusetaustavrv1;
    QMenu* Abi;
    QAction *Kasutusjuhend, *MOTM, *Programmist;

    // ---- The band bar and its context menu ----
    TControlBar* ControlBar1;
    QWidget* Panel1;                     // band 0: speed buttons
    TKonfiguratsioon* Konfiguratsioon1;  // band 1: the right answer
    QScrollBar* ScrollBar1;              // band 2: moving the tape
    TKonfiguratsioon* Konfiguratsioon2;  // band 3: the running tape, always shown
    TSituationPanel* Panel2;             // band 4: the situation
    QLineEdit* Edit6;                    // band 5: the machine's description
    // SpeedButton[i] is SpeedButtoni (index 0 unused). A button is enabled while its menu item is.
    std::array<QToolButton*, 21> SpeedButton{};
    QMenu* PopupMenu1;
    QAction *NKiirNuppud, *NOodatavValjund, *NLindiLiigutamine, *NSituatsioon, *NMasinaKirjeldus, *NitaKikki1,
        *VarjaKikk1;

    TDrawGrid* DrawGrid1;
    // Panels 1 to 6 of StatusBar1 (index 0 is panel 1). Panels 1 to 5 are as wide as their maximum width when
    // the window has room, narrower when it has not; panel 6 takes the rest.
    std::array<QLabel*, 6> StatusPanel{};

    // ---- Objects owned by the window ----
    TGraafika FGraafika;
    std::array<std::unique_ptr<TIntEdit>, 4> FIntEdits;  // over Panel2's Edit1 to Edit4
    TReopenMenu* FMachineList;
    TReopenMenu* FTestSetList;
    TMyControlBar* FBands;
    std::unique_ptr<TMasin> FMasin;
    std::unique_ptr<TSituatsioon> FSituatsioon;

    // ---- Options ----
    // The options read at start-up; written back at the end with the window's current state.
    TSeaded FSeaded;
    QFont FGridFont;
    std::string FProgramDir;
    std::string FSettingsPath;  // FProgramDir + "Lindar.ini"
    std::string FHelpFile;      // FProgramDir + "Kasutusjuhend.hlp"

    TAkenHooks Hooks;

    // The caption: prefix followed by the machine's display name ("Vivuriz Orado - " right after a machine
    // was loaded, "Lindar - " after a save or a cancelled new or open command).
    void SetCaption(const QString& prefix);
    // Shows the machine's description in Edit6 from its start.
    void ShowDescription();

    // Puts " " + the time of day + " " + text (code page 1257) into the last status panel.
    void ShowStatusMessage(std::string_view text);

    // Band toggles of the context menu. PopUpItemClick is called after the item's check mark has
    // flipped, so the band was shown when the item is now unchecked.
    void PopUpItemClick(QAction* item);
    void NitaKikki1Click();
    void VarjaKikk1Click();

    // The close query: false when the user cancels closing.
    bool FormCloseQuery();

    // Gives the grid font to the tape views and fields and lays the situation panel out in its
    // character cells; part of applying the grid font.
    void ApplyFontToBands();
    // The options as they are now, as shutdown writes them.
    TSeaded CurrentSettings() const;

    // ---- Section of the grid, editing, machine-file and option commands (engineer G) ----
    // Part of start-up, once the bands exist and before a machine is loaded: hooks the grid and its
    // controller, connects the editing, machine-file, option and help commands and the description field,
    // and sets the close query's hooks.
    void AttachGrid();
    struct TTabelDeleter {
        void operator()(TTabel* tabel) const;
    };
    std::unique_ptr<TTabel, TTabelDeleter> FTabel;
    // Context of the section's connections and owner of its key filter: a member, so that they end before the
    // window's widgets are destroyed.
    QObject FGridSection;
    std::int32_t FRememberedVersion = 0;  // TableVersion at the last status-bar refresh
    // Commits an open test entry dialog and tells whether one was open; set by the test entry unit.
    std::function<bool()> CommitOpenTestDialog;
    // The small dialogs, made on first use and kept for the whole run.
    TFormMinnaReale& FormMinnaReale();
    TFormLKNRida& FormLKNRida();
    TMODialog& MODialog();
    TAboutDialog& AboutDialog();
    TFormMinnaReale* FFormMinnaReale = nullptr;
    TFormLKNRida* FFormLKNRida = nullptr;
    TMODialog* FMODialog = nullptr;
    TAboutDialog* FAboutDialog = nullptr;

    // The grid's hooks. SetEditText is the controller's commit target: the cell or comment from the text,
    // then the status bar and the comment-column fit.
    void DrawGrid1DrawCell(int col, int row, QPainter& painter, const QRect& rect, const TGridDrawState& state);
    QString DrawGrid1GetEditText(int col, int row);
    void DrawGrid1SetEditText(int col, int row, const QString& text);
    void DrawGrid1RowMoved(int from, int to);
    void DrawGrid1MouseMove(int x, int y);
    // Sees every key of the window before it is delivered; true consumes it (the length limit of a cell).
    bool FormShortCut(const QKeyEvent& key);
    void Edit6Exit();
    // Commits every pending edit: the cell being typed, the integer fields, the description, or an open
    // test entry dialog.
    void ApplicationEvents1Deactivate();
    // Panels 1 to 5 and the enabled state of refresh-situation, save, undo and redo.
    void RefreshStatusBar();
    void FitCommentColumn();
    // Gives the grid font to the bands (ApplyFontToBands, which lays them out again) and to the grid, sizes its
    // rows and columns to it, fits the comment column and shows the situation again.
    void ApplyGridFont();
    // Repaints the grid, refreshes the status bar and fits the comment column.
    void RefreshTable();

    // Editing commands.
    void Thista1Click();
    void Taasta1Click();
    // Shows the machine again after an undo or redo step and says so with `status` in the status bar.
    void ShowHistoryStep(const std::string& status);
    void LoikaClick();
    void KopeeriClick();
    void PaigaldaClick();
    void KustutaClick();
    void LisaridaClick();
    void LisanridaClick();
    void EemaldaridaClick();
    void EemaldanridaClick();
    // Inserts (or removes) one row at the cursor row, or as many as the N-rows dialog gives when `askCount`.
    void ChangeRows(bool insert, bool askCount);
    void KustutaPoolikudKasud1Click();
    void MinnaRealeClick();

    // Machine-file commands. SaveBeforeReplace is false when the command is to stop.
    void UusClick();
    void AvaClick();
    void ReopenMachine(const std::string& path);
    void Salvesta1Click();
    void SalvestaKuiClick();
    void ValjumineClick();
    bool SaveBeforeReplace();
    void MakeBackup(const std::string& path);
    // Gives the recent machine list its open command and the close query its backup and save-dialog steps.
    void AttachMachineFileHooks();
    // Open and Reopen from the point where the path is known.
    void OpenMachinePath(const std::string& path);
    // Binds the grid, caption, fields and views to the current machine (FMasin, already bound to
    // FSituatsioon).
    void LoadMachineIntoWindow();

    // Options and help.
    void MasinaParameetridClick();
    void KirjastiilClick();
    void AktiivseLahtriVarv1Click();
    void MrgitudTKtaustavrv1Click();
    void igeVastusetaustavrv1Click();
    void KasutusjuhendClick();
    void MOTMClick();
    void ProgrammistClick();
    // ---- End of section ----

    // ---- Section of the run commands, the situation view and test entry (engineer I) ----
    // Part of start-up, after AttachGrid: connects the run commands, the situation fields, the clicks on
    // the tape views and the head picture, the tape scroll bar, and the commit step of an open test entry
    // dialog.
    void AttachRunCommands();
    // The result dialog and the test entry dialogs, made on first use and kept for the whole run. The test
    // entry dialogs enter tests for the window's current machine.
    TTulemusDialoog& TulemusDialoog();
    TTestDialoog1& TestDialoog1();
    TTestDialoog2& TestDialoog2();
    // The test entry dialog of the machine's task type: TTestDialoog2 for 3 and 4, else TTestDialoog1.
    TTestEntryDialog& TestEntryDialog();
    TTulemusDialoog* FTulemusDialoog = nullptr;
    TTestDialoog1* FTestDialoog1 = nullptr;
    TTestDialoog2* FTestDialoog2 = nullptr;

    // Run commands F3 to F11: each commits the pending edits, shows its status message, runs the situation
    // and refreshes the situation view. Run to command does nothing but say so in the comment column, step
    // back nothing but say so at time moment 0.
    void TestiSisestamineClick();
    void TOlekuniClick();
    void TKasuniClick();
    void TLindiMuutClick();
    void SammEdasiClick();
    void SammTagasiClick();
    void TPimesiClick();
    void AlustaToodAlgusesClick();
    void VrskendaSituatsiooni1Click();
    // The situation fields committed with a value: Edit1 scrolls the tape views, Edit2 to Edit4 run to the
    // head place, state or time moment.
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    // A click on the running view runs to the pointed cell; one on the right-answer view scrolls the views
    // so that the pointed cell comes to the answer's head place.
    void Konfiguratsioon2Click();
    void Konfiguratsioon1Click();

    // Shows the situation: time-limit hint, heads and fields, the tape views with the head kept in view,
    // the scroll bar, the grid's current cell on the command that runs next, and, after a run that ended
    // with a report, the stop reason in its verdict colour and the result dialog (modal).
    void RefreshSituationView();
    // Shows the tapes from leftmost cell a (kept within -999999 .. 9999999 - visible + 1), with the cells
    // left of a one-way tape covered.
    void ScrollTapeViews(std::int32_t a);
    // Gives the tape scroll bar the situation's scroll range, its position and the page of visible cells.
    void SyncScrollBar();
    // Scrolls the tape views to leftmost cell a, brought within the cells that can be shown, and the bar with them.
    void ScrollTo(std::int64_t a);
    // The tape scroll bar's actions (QAbstractSlider::SliderAction); the bar ends at the position they give.
    void ScrollBar1Scroll(int action);
    // ---- End of section ----

    // ---- Section of the test-set commands (engineer J) ----
    // Part of start-up, once the recent-files lists exist: connects the test-set menu items (and so their speed
    // buttons), the recent test-set list and the close query's test-set steps, and creates the test-set window.
    void AttachTestSetCommands();
    struct TTestSetDeleter {
        void operator()(TTooTestidel* set) const;
        void operator()(QtMainThreadService* service) const;
    };
    // The one test set: none until the first test-set command needs one. Declared after the service that
    // serves its worker's hand-overs, so that it ends first.
    std::unique_ptr<QtMainThreadService, TTestSetDeleter> FMainThreadService;
    std::unique_ptr<TTooTestidel, TTestSetDeleter> FTestSet;
    // The test-set window, made at start-up and kept for the whole run.
    TTestideHulkDia& TestideHulkDia();
    TTestideHulkDia* FTestideHulkDia = nullptr;
    // Shows the test-set window modally and returns its modal result; tests replace it so that nothing blocks.
    std::function<int(TTestideHulkDia& window)> ShowTestSetWindow;

    // F12 (without committing pending edits), new, open, reopen, save, save as, and Ctrl+F12 (without
    // committing): adds the situation's test to the set as test 1, binding the set first when the machine was
    // replaced or edited.
    void OperatsioonidTH1Click();
    void UusTestideHulk1Click();
    void AvaTestideHulk1Click();
    void ReopenTestSet(const std::string& path);
    void SalvestaTestideHulk1Click();
    void SalvestaKui1Click();
    void LisaAktiivneTestTH1Click();
    // Binds the set again when the machine was replaced or edited since the last binding; when the set fits
    // the machine, shows the test-set window with the situation's test, and loads the test the window sends back.
    void OpenTestSetWindow();
    // Asks to save a modified set (Yes, No, Cancel); false when the command is to stop: Cancel, or a save
    // that failed.
    bool SaveTestSetBeforeReplace();
    // Replaces the set by a new empty one for the machine's task type / by the set read from the file.
    TTooTestidel& NewTestSet();
    void OpenTestSetPath(const std::string& path);
    // ---- End of section ----

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Connects a menu item (and so its speed button) to its command, for as long as `context` lives, and
    // enables it.
    void ConnectCommand(QAction* item, void (TAken::*handler)(), QObject* context);
    void CreateMachineMenu();
    void CreateEditMenus();
    void CreateRunMenu();
    void CreateTestSetMenu();
    void CreateOptionsAndHelpMenus();
    void CreateSpeedButtons();
    void CreateBands();
    void CreateContextMenu();
    void CreateStatusBar();
    void FormCreate(const TAkenOptions& options);
    void CheckFonts();
    void ApplySettings();
    void ApplyBandOrder(const std::string& order);
    void SetUpSituationFields();
    void CreateMachine(const TAkenOptions& options);
    void LoadIntoWindow();
    // Re-scrolls the tape views at their leftmost cell and updates the tape scroll bar (ScrollTapeViews,
    // SyncScrollBar): after an undo, a redo, a font or a property change and when the views change width.
    void ShowSituation();
    void PlaceWindow();
    void CommitAllEdits();
    // The save questions about a modified machine and a modified test set, through the hooks; false when the
    // command is to stop. A cancelled save dialog gives `goOnWhenNameCancelled`; for the test set it goes on.
    bool AskToSaveMachine(bool goOnWhenNameCancelled);
    bool AskToSaveTestSet();

    // Where each band item's digit stood in the order string when the item last hid it (1-based, 0 none).
    std::array<int, 6> FBandPlaces{};
    bool FSettingsWritten = false;
};

}  // namespace lindar
