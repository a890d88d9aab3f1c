// The main window: a thin window over the machine document. It lays out the menus, the band bar, the command
// grid and the status bar, owns the command handlers, keeps the views in step with the document's signals,
// and runs start-up, the settings file, the close query and shutdown.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/settings/Seaded.h"
#include "core/settings/SettingsPlace.h"
#include "editor/tapeview/Graafika.h"

class QKeyEvent;
class QLineEdit;
class QMenu;
class QPainter;
class QScrollBar;
class QToolButton;

namespace lindar {

class TControlBar;
class TDiagramHandler;
class TDrawGrid;
class TEditHandler;
class TFileHandler;
class TIntEdit;
class TKonfiguratsioon;
class TMasin;
class TMachineDocument;
class TMyControlBar;
class TOptionsHandler;
class TRunHandler;
class TRunViewHandler;
class TSituationPanel;
class TStatusLine;
class TTabel;
class TTestSetHandler;
class TTulemusDialoog;
class TViewHandler;
struct TGridDrawState;

// What start-up takes from outside; tests give their own program directory.
struct TAkenOptions {
    QStringList Arguments;   // the command-line arguments after the program's name
    std::string ProgramDir;  // ends with '/'; empty: the executable's directory
};

class TAken : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs start-up (FormCreate): font check, settings file, bands, the machine
    // named by the only argument or a new one, placement.
    explicit TAken(TAkenOptions options = {}, QWidget* parent = nullptr);
    // Shutdown (FormDestroy): writes the settings file when the save-settings flag is set, else deletes it.
    ~TAken() override;

    // The machine, its situation and its test set.
    TMachineDocument& Document() const { return *FDocument; }

    // The command handlers, one per command group; each owns its menu items.
    TFileHandler& Files() const { return *FFiles; }
    TEditHandler& Edits() const { return *FEdits; }
    TRunHandler& Runs() const { return *FRuns; }
    TTestSetHandler& TestSets() const { return *FTestSets; }
    TOptionsHandler& Options() const { return *FOptions; }
    TViewHandler& Views() const { return *FViews; }
    TRunViewHandler& RunViews() const { return *FRunViews; }
    TDiagramHandler& Diagrams() const { return *FDiagrams; }

    // The close query: false when the user cancels closing (or a save it asked for failed).
    bool FormCloseQuery();
    // The options as they are now, as shutdown writes them.
    TSeaded CurrentSettings() const;
    // The result dialog of a run that ended with a report, made on first use and kept for the whole run.
    TTulemusDialoog& TulemusDialoog();

    // ---- The window's parts: object names as the parts' names ----
    QMenu *Masin1, *Redigeeri, *ORidadega, *TootaTestil, *TTestideHulgaga1, *Valikud, *Abi;  // the menu bar
    TControlBar* ControlBar1;                                                                // the band bar
    QWidget* Panel1;                                                                         // band 0: speed buttons
    TKonfiguratsioon* Konfiguratsioon1;                                                      // band 1: the right answer
    QScrollBar* ScrollBar1;                                                                  // band 2: moving the tape
    TKonfiguratsioon* Konfiguratsioon2;  // band 3: the running tape, always shown
    TSituationPanel* Panel2;             // band 4: the situation
    QLineEdit* Edit6;                    // band 5: the machine's description
    // SpeedButton[i] is SpeedButtoni (index 0 unused). A button is enabled while its menu item is.
    std::array<QToolButton*, 22> SpeedButton{};
    TMyControlBar* FBands;  // the order of the bands
    TDrawGrid* DrawGrid1;   // the command grid
    TStatusLine* StatusBar1;
    TGraafika FGraafika;  // the cell pictures, in the grid font

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- Building (AknaMenud.cpp) ----
    void CreateBands();
    void CreateHandlers();
    void CreateMenus();
    void CreateSpeedButtons();
    void CreateStatusBar();
    void ConnectDocument();
    void ConnectViews();

    // ---- Start-up and settings (AknaKontroll.cpp) ----
    void FormCreate(const TAkenOptions& options);
    void CheckFonts();
    void ApplySettings();
    void SetUpSituationFields();
    std::unique_ptr<TMasin> StartMachine(const TAkenOptions& options);
    void PlaceWindow();

    // ---- The machine's views (AknaTabel.cpp) ----
    // Binds the grid, caption, fields and views to the document's machine: after start-up and machineReplaced.
    void LoadMachineIntoWindow();
    // Shows everything of the machine again after an undo, a redo or new properties (machineChanged).
    void ShowMachineAgain();
    void SetCaption();
    // Shows the machine's description in Edit6 from its start.
    void ShowDescription();
    // Commits every pending edit: an open test entry dialog, or else the cell being typed, the integer fields
    // and the description. Serves the document's commit request and the application's deactivation.
    void CommitAllEdits();
    // The description field's edit finished: the text, cut to its capacity, goes into the machine.
    void Edit6Exit();
    // Panels 1 to 5 and the enabled state of refresh-situation, save, undo and redo; the stale-table hint
    // when the table changed since the last refresh while the situation is past time moment 0.
    void RefreshStatusBar();
    // Repaints the grid, refreshes the status bar and fits the comment column (tableChanged).
    void RefreshTable();
    void FitCommentColumn();
    // Gives the grid font to the tape views and fields and lays the situation panel out in its character cells.
    void ApplyFontToBands();
    // Gives the grid font to the bands and to the grid, sizes its rows and columns to it, fits the comment
    // column and shows the situation again.
    void ApplyGridFont();
    void DrawGrid1DrawCell(int col, int row, QPainter& painter, const QRect& rect, const TGridDrawState& state);
    void DrawGrid1RowMoved(int from, int to);
    void DrawGrid1MouseMove(int x, int y);
    // Sees every key of the window before it is delivered; true consumes it (the length limit of a cell).
    bool FormShortCut(const QKeyEvent& key);
    friend class TShortCutFilter;

    // ---- The situation's views (AknaTood.cpp) ----
    // Shows the situation: time-limit hint, heads and fields, the tape views with the head kept in view,
    // the scroll bar, the grid's current cell on the command that runs next, and, after a run that ended
    // with a report, the stop reason in its verdict colour and the result dialog (modal).
    void RefreshSituationView();
    // Re-scrolls the tape views at their leftmost cell and updates the tape scroll bar: after an undo, a redo,
    // a font or a property change and when the views change width.
    void ShowSituation();
    // Shows the tapes from leftmost cell a (kept within -999999 .. 9999999 - visible + 1), with the cells
    // left of a one-way tape covered.
    void ScrollTapeViews(std::int32_t a);
    // Gives the tape scroll bar the situation's scroll range, its position and the page of visible cells.
    void SyncScrollBar();
    // Scrolls the tape views to leftmost cell a, brought within the cells that can be shown, and the bar with them.
    void ScrollTo(std::int64_t a);
    // The tape scroll bar's actions (QAbstractSlider::SliderAction); the bar ends at the position they give.
    void ScrollBar1Scroll(int action);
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

    // The options read at start-up; written back at the end with the window's current state.
    TSeaded FSeaded;
    std::string FProgramDir;
    TSettingsPlace FSettingsPlace;  // where Lindar.ini is read and written: FProgramDir or the user's folder
    std::array<std::unique_ptr<TIntEdit>, 4> FIntEdits;  // over Panel2's Edit1 to Edit4
    std::int32_t FRememberedVersion = 0;                 // TableVersion at the last status-bar refresh
    TTulemusDialoog* FTulemusDialoog = nullptr;

    // Declared in the order they are made; each ends before what it uses. The connections of the views to
    // the document end first of all, before the window's widgets are destroyed.
    std::unique_ptr<TMachineDocument> FDocument;
    std::unique_ptr<TTabel> FTabel;  // the grid's controller
    std::unique_ptr<TFileHandler> FFiles;
    std::unique_ptr<TEditHandler> FEdits;
    std::unique_ptr<TRunHandler> FRuns;
    std::unique_ptr<TTestSetHandler> FTestSets;
    std::unique_ptr<TOptionsHandler> FOptions;
    std::unique_ptr<TViewHandler> FViews;
    std::unique_ptr<TRunViewHandler> FRunViews;
    std::unique_ptr<TDiagramHandler> FDiagrams;
    std::unique_ptr<QObject> FConnections;
};

}  // namespace lindar
