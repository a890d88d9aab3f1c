// The main window's start-up, settings, band toggles, close query and shutdown.
#include "editor/mainwindow/AknaKontroll.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "editor/platform/BgrColour.h"
#include "editor/mainwindow/ControlBar.h"
#include "editor/mainwindow/ReopenMenu.h"
#include "editor/mainwindow/SituationPanel.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "core/platform/Platform.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/IntEdit.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"
#include "core/text/Cp1257.h"

namespace lindar {
namespace {

struct TTexts {
    std::string noCourier = Cp("Ei leitud fonti 'Courier New'.\rPalun väljuge programmist ja instaleerige see font!");
    std::string noSansSerif =
        Cp("Ei leitud fonti 'MS Sans Serif'.\rPaljud kirjad voivad välja naha imelikud.\rParem instaleerige see font!");
    std::string saveMachine = Cp("Kas soovite masina salvestada?");
    std::string saveTestSet = Cp("Kas soovite testide hulga salvestada?");
};

const TTexts& Texts() {
    static const TTexts texts;
    return texts;
}

// Fonts are asked for by name; fontconfig substitutes metric-compatible ones. A name counts as found
// when the font database lists it, or when the family the platform matches for it exists and has the
// pitch the name stands for (a fixed-pitch face for a fixed-pitch name).
bool FontFound(const QString& name, bool fixedPitch) {
    const QStringList families = QFontDatabase::families();
    if (families.contains(name, Qt::CaseInsensitive)) return true;
    const QFontInfo match{QFont(name)};
    return families.contains(match.family(), Qt::CaseInsensitive) && match.fixedPitch() == fixedPitch;
}

QFont GridFontOf(const TSeaded& s) {
    QFont font(ToQ(s.FontName), s.FontSize);
    font.setBold(s.FontStyle == TFontStyle::Bold || s.FontStyle == TFontStyle::BoldItalic);
    font.setItalic(s.FontStyle == TFontStyle::Italic || s.FontStyle == TFontStyle::BoldItalic);
    // Only a fixed-pitch face keeps the table's columns and the tape cells aligned.
    font.setFixedPitch(true);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

TFontStyle StyleOf(const QFont& font) {
    if (font.bold()) return font.italic() ? TFontStyle::BoldItalic : TFontStyle::Bold;
    return font.italic() ? TFontStyle::Italic : TFontStyle::Regular;
}

}  // namespace

TAken::TAken(TAkenOptions options, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Aken"));
    setWindowTitle(QStringLiteral("Aken"));
    CreateMachineMenu();
    CreateEditMenus();
    CreateRunMenu();
    CreateTestSetMenu();
    CreateOptionsAndHelpMenus();
    CreateBands();
    CreateContextMenu();
    CreateStatusBar();
    FormCreate(options);
}

TAken::~TAken() {
    SaveOrDeleteSettings(FSettingsPath, CurrentSettings());
    // The situation reads the machine, so it goes first.
    FSituatsioon.reset();
    FMasin.reset();
}

void TAken::FormCreate(const TAkenOptions& options) {
    CheckFonts();
    QGuiApplication::setApplicationName(QStringLiteral("Vivuriz Orado"));
    FProgramDir = options.programDir.empty() ? Platform().files->ExecutableDirectory() + "/" : options.programDir;
    FSettingsPath = FProgramDir + "Lindar.ini";
    FHelpFile = FProgramDir + "Kasutusjuhend.hlp";

    QLineEdit* const fields[] = {Panel2->Edit1, Panel2->Edit2, Panel2->Edit3, Panel2->Edit4};
    for (std::size_t i = 0; i < FIntEdits.size(); ++i) FIntEdits[i] = std::make_unique<TIntEdit>(fields[i]);
    FMachineList = new TReopenMenu(Taasava);
    FTestSetList = new TReopenMenu(TaasavaTestideHUlk1);
    FBands = new TMyControlBar(ControlBar1);
    AttachGrid();
    AttachRunCommands();
    AttachTestSetCommands();

    ColourTable() = DefaultColours();
    for (QWidget* band :
         {Panel1, static_cast<QWidget*>(Konfiguratsioon1), static_cast<QWidget*>(ScrollBar1),
          static_cast<QWidget*>(Konfiguratsioon2), static_cast<QWidget*>(Panel2), static_cast<QWidget*>(Edit6)}) {
        FBands->Register(band);
    }
    FBands->ApplyOrder("012345");

    AppValues().DefaultTaskType = 0;
    AppValues().DefaultLetters = "qLCR";
    SetDefaultTimeLimit(500000);
    FSeaded = TSeaded{};
    ReadSettingsFile(FSettingsPath, FSeaded);
    ApplySettings();

    if (Panel1->height() < 22) Panel1->setFixedHeight(22);
    const QFontMetrics metrics(statusBar()->font());
    const char* samples[] = {" 999 Rida ", " 999 Täidetud Rida ", " 99999 Käsku ", " 99999 Poolikut käsku ",
                             " Muudetud "};
    for (std::size_t i = 0; i < 5; ++i) {
        StatusPanel[i]->setMaximumWidth(metrics.horizontalAdvance(QString::fromUtf8(samples[i])) + 8);
    }
    Konfiguratsioon1->SetEditColour(FromBgr(ColourTable()[3]));
    SetUpSituationFields();
    Konfiguratsioon1->SetReadOnly(true);
    Konfiguratsioon2->SetReadOnly(true);
    Konfiguratsioon2->installEventFilter(this);
    CreateMachine(options);
    PlaceWindow();
}

void TAken::CheckFonts() {
    if (!FontFound(QStringLiteral("Courier New"), true)) ShowMessage(MessageKind::Warning, Texts().noCourier);
    if (!FontFound(QStringLiteral("MS Sans Serif"), false)) ShowMessage(MessageKind::Warning, Texts().noSansSerif);
}

void TAken::ApplySettings() {
    for (std::size_t i = 0; i < 3; ++i) ColourTable()[i + 1] = FSeaded.Colours[i];
    ApplyBandOrder(FSeaded.BandOrder);
    AppValues().DefaultTaskType = FSeaded.DefaultTaskType;
    AppValues().DefaultLetters = FSeaded.DefaultLetters;
    SetDefaultTimeLimit(FSeaded.DefaultTimeLimit);
    FGridFont = GridFontOf(FSeaded);
    FMachineList->SetList(FSeaded.RecentMachines);
    FTestSetList->SetList(FSeaded.RecentTestSets);
    Omadustesalvestamine1->setChecked(FSeaded.SaveSettings);
    baksalvestamine1->setChecked(FSeaded.Backup);
}

void TAken::ApplyBandOrder(const std::string& order) {
    FBands->ApplyOrder(order);
    for (QAction* item : {NKiirNuppud, NOodatavValjund, NLindiLiigutamine, NSituatsioon, NMasinaKirjeldus}) {
        item->setChecked(order.find(static_cast<char>('0' + item->data().toInt())) != std::string::npos);
    }
}

void TAken::SetUpSituationFields() {
    TIntEdit& leftmost = *FIntEdits[0];
    TIntEdit& head = *FIntEdits[1];
    TIntEdit& state = *FIntEdits[2];
    TIntEdit& time = *FIntEdits[3];
    leftmost.SetRange(9999999, -999999, 0);
    head.SetRange(9999999, -999999, 0);
    head.SetEnterAlwaysFires(true);
    state.SetRange(999, 0, 0);
    state.SetPrefix("q");
    state.SetEnterAlwaysFires(true);
    time.SetRange(999999, 0, 0);
    time.SetEnterAlwaysFires(true);
}

void TAken::CreateMachine(const TAkenOptions& options) {
    if (options.arguments.size() == 1) {
        const std::string path = PathFromQ(QFileInfo(options.arguments.front()).absoluteFilePath());
        FMachineList->Remove(path);
        FMasin = TMasin::CreateFromFile(path);
    } else {
        const int type = AppValues().DefaultTaskType;
        FMasin = TMasin::CreateNew(type, DefaultBlankAlphabets[static_cast<std::size_t>(type)],
                                   AppValues().DefaultLetters, "");
    }
    FSituatsioon = TSituatsioon::Create(*FMasin);
    LoadMachineIntoWindow();
}

void TAken::LoadIntoWindow() {
    SetCaption(QStringLiteral("Vivuriz Orado - "));
    ShowDescription();
    Konfiguratsioon1->SetAllowedChars(FMasin->BlankAlphabet);
    Konfiguratsioon2->SetAllowedChars(FMasin->BlankAlphabet);
    FIntEdits[2]->SetPrefix(FMasin->Letters.substr(0, 1));
    ApplyFontToBands();
    RefreshSituationView();
}

void TAken::ShowDescription() {
    Edit6->setText(ToQ(FMasin->Description));
    // From its start: a line edit leaves its caret, and so its view, at the end of a new text.
    Edit6->setCursorPosition(0);
}

void TAken::SetCaption(const QString& prefix) {
    // The untitled name is model text; a file's name is part of a native path.
    const std::string name = FMasin->DisplayName();
    setWindowTitle(prefix + (FMasin->FileName.empty() ? ToQ(name) : PathToQ(name)));
}

void TAken::ApplyFontToBands() {
    FGraafika.SetFont(FGridFont);
    for (QLineEdit* field : {Panel2->Edit1, Panel2->Edit2, Panel2->Edit3, Panel2->Edit4, Panel2->Edit5, Edit6}) {
        field->setFont(FGridFont);
    }
    Konfiguratsioon1->SetFont(FGridFont);
    Konfiguratsioon2->SetFont(FGridFont);
    Panel2->DrawPictures(FGraafika);
    Panel2->LayoutCells(FGraafika.CellWidth(), FGraafika.CellHeight());
    Edit6->setFixedHeight(Edit6->sizeHint().height());
    FBands->Relayout();
}

void TAken::ShowSituation() {
    if (!FSituatsioon) return;
    ScrollTapeViews(FSituatsioon->LeftmostCell());
    SyncScrollBar();
}

void TAken::PlaceWindow() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (const auto placed = SavedPlacement(FSeaded, screen.width(), screen.height())) {
        // Left and Top are the outer corner (as pos() gives it), Width and Height the window's size.
        move(placed->Left, placed->Top);
        resize(placed->Width, placed->Height);
        return;
    }
    resize(592, 404 + menuBar()->sizeHint().height());
    move(screen.center() - rect().center());
    if (FSeaded.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

TSeaded TAken::CurrentSettings() const {
    TSeaded s = FSeaded;
    for (std::size_t i = 0; i < 3; ++i) s.Colours[i] = ColourTable()[i + 1];
    s.BandOrder = FBands->Order();
    s.DefaultTaskType = AppValues().DefaultTaskType;
    s.DefaultLetters = AppValues().DefaultLetters;
    s.DefaultTimeLimit = DefaultTimeLimit();
    s.FontName = FromQ(FGridFont.family());
    s.FontSize = FGridFont.pointSize();
    s.FontStyle = StyleOf(FGridFont);
    s.RecentMachines = FMachineList->List();
    s.RecentTestSets = FTestSetList->List();
    s.Maximized = isMaximized();
    s.Minimized = isMinimized();
    s.Left = pos().x();
    s.Top = pos().y();
    s.Width = width();
    s.Height = height();
    s.SaveSettings = Omadustesalvestamine1->isChecked();
    s.Backup = baksalvestamine1->isChecked();
    return s;
}

void TAken::ShowStatusMessage(std::string_view text) {
    const QString time = QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat);
    StatusPanel[5]->setText(QStringLiteral(" ") + time + QStringLiteral(" ") + ToQ(text));
}

void TAken::CommitAllEdits() {
    if (Hooks.commitAllEdits) {
        Hooks.commitAllEdits();
        return;
    }
    for (auto& field : FIntEdits) field->Accept();
}

void TAken::PopUpItemClick(QAction* item) {
    CommitAllEdits();
    const int tag = item->data().toInt();
    const char digit = static_cast<char>('0' + tag);
    std::string order = FBands->Order();
    int& place = FBandPlaces[static_cast<std::size_t>(tag)];
    if (!item->isChecked()) {  // it was checked: the band was shown
        const auto at = order.find(digit);
        if (at == std::string::npos) return;
        place = static_cast<int>(at) + 1;
        order.erase(at, 1);
    } else if (order.find(digit) == std::string::npos) {
        const std::size_t at = place == 0 ? 0 : std::min(static_cast<std::size_t>(place - 1), order.size());
        order.insert(at, 1, digit);
    }
    FBands->ApplyOrder(order);
}

void TAken::NitaKikki1Click() {
    CommitAllEdits();
    ApplyBandOrder("012345");
}

void TAken::VarjaKikk1Click() {
    CommitAllEdits();
    ApplyBandOrder("3");
}

bool TAken::AskToSaveMachine(bool goOnWhenNameCancelled) {
    if (!FMasin || !FMasin->IsModified()) return true;
    return AskToSave({Texts().saveMachine, [this] { return FMasin->FileName; },
                      [this] { return Hooks.askMachineFileName ? Hooks.askMachineFileName() : std::nullopt; },
                      goOnWhenNameCancelled,
                      [this](const std::string& path) {
                          if (Hooks.makeBackup) Hooks.makeBackup(path);
                          return FMasin->SaveToFile(path);
                      }});
}

bool TAken::AskToSaveTestSet() {
    if (!Hooks.testSetExists || !Hooks.testSetExists() || !Hooks.testSetModified || !Hooks.testSetModified()) {
        return true;
    }
    return AskToSave({Texts().saveTestSet,
                      [this] { return Hooks.testSetFileName ? Hooks.testSetFileName() : std::string(); },
                      [this] { return Hooks.askTestSetFileName ? Hooks.askTestSetFileName() : std::nullopt; }, true,
                      [this](const std::string& path) { return !Hooks.saveTestSet || Hooks.saveTestSet(path); }});
}

bool TAken::FormCloseQuery() {
    CommitAllEdits();
    // A cancelled save dialog closes without saving. A save that failed has shown its message; the window
    // stays open so that the work is not lost.
    if (!AskToSaveMachine(true)) return false;
    if (FMasin && !FMasin->FileName.empty()) FMachineList->Add(FMasin->FileName);
    if (!AskToSaveTestSet()) return false;
    if (Hooks.testSetExists && Hooks.testSetExists() && Hooks.testSetFileName) {
        const std::string name = Hooks.testSetFileName();
        if (!name.empty()) FTestSetList->Add(name);
    }
    return true;
}

void TAken::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        event->accept();
    } else {
        event->ignore();
    }
}

bool TAken::eventFilter(QObject* watched, QEvent* event) {
    // The running view's width decides how many cells both views show; it has taken its new width
    // (and counted its cells) once the event has been delivered.
    if (watched == Konfiguratsioon2 && event->type() == QEvent::Resize) {
        QTimer::singleShot(0, this, [this] { ShowSituation(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace lindar
