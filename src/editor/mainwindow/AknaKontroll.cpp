// The main window's start-up, settings, close query and shutdown.
#include "editor/mainwindow/AknaKontroll.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"
#include "editor/mainwindow/ControlBar.h"
#include "editor/mainwindow/DiagramHandler.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/EditHandler.h"
#include "editor/mainwindow/FileHandler.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/OptionsHandler.h"
#include "editor/mainwindow/ReopenMenu.h"
#include "editor/mainwindow/RunHandler.h"
#include "editor/mainwindow/RunViewHandler.h"
#include "editor/mainwindow/SituationPanel.h"
#include "editor/mainwindow/StatusLine.h"
#include "editor/mainwindow/Tabel.h"
#include "editor/mainwindow/TestSetHandler.h"
#include "editor/mainwindow/ViewHandler.h"
#include "editor/platform/BgrColour.h"
#include "editor/platform/QtText.h"
#include "editor/runview/TimeSlider.h"
#include "editor/tapeview/IntEdit.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"

namespace lindar {
namespace {

// The warnings for fonts that were not found; a carriage return separates the lines of a message.
struct TTexts {
    std::string noCourier = Cp("Ei leitud fonti 'Courier New'.\rPalun väljuge programmist ja instaleerige see font!");
    std::string noSansSerif =
        Cp("Ei leitud fonti 'MS Sans Serif'.\rPaljud kirjad voivad välja naha imelikud.\rParem instaleerige see font!");
};

const TTexts& Texts() {
    // Built on the first call rather than at program start, so it does not depend on the order in
    // which other files' static objects are initialised.
    static const TTexts texts;
    return texts;
}

// Fonts are asked for by name; fontconfig substitutes metric-compatible ones. A name counts as found
// when the font database lists it, or when the family the platform matches for it exists and has the
// pitch the name stands for (a fixed-pitch face for a fixed-pitch name).
bool FontFound(const QString& name, bool fixedPitch) {
    const QStringList families = QFontDatabase::families();
    if (families.contains(name, Qt::CaseInsensitive)) return true;
    // QFontInfo describes the font that would really be used, which may have another family than
    // the one asked for.
    const QFontInfo match{QFont(name)};
    // The pitch check rejects a poor substitute: a proportional face matched for "Courier New"
    // counts as not found.
    return families.contains(match.family(), Qt::CaseInsensitive) && match.fixedPitch() == fixedPitch;
}

// Splits the stored style into Qt's separate bold and italic flags; StyleOf does the reverse when
// the settings are stored.
QFont GridFontOf(const TSeaded& s) {
    QFont font(ToQ(s.FontName), s.FontSize);
    font.setBold(s.FontStyle == TFontStyle::Bold || s.FontStyle == TFontStyle::BoldItalic);
    font.setItalic(s.FontStyle == TFontStyle::Italic || s.FontStyle == TFontStyle::BoldItalic);
    // Only a fixed-pitch face keeps the table's columns and the tape cells aligned.
    font.setFixedPitch(true);
    // Steers the choice towards a typewriter face when the named family is not installed.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

// Qt counts each weight above medium as bold, so a demi-bold font is stored as Bold and comes back
// as plain bold.
TFontStyle StyleOf(const QFont& font) {
    if (font.bold()) return font.italic() ? TFontStyle::BoldItalic : TFontStyle::Bold;
    return font.italic() ? TFontStyle::Italic : TFontStyle::Regular;
}

}  // namespace

// The order matters: FormCreate uses the bands, the status panels and the handlers with their
// actions, so all of them have to exist before it runs.
TAken::TAken(TAkenOptions options, QWidget* parent)
    : QMainWindow(parent), FDocument(std::make_unique<TMachineDocument>()), FConnections(std::make_unique<QObject>()) {
    setObjectName(QStringLiteral("Aken"));
    setWindowTitle(QStringLiteral("Aken"));
    CreateBands();
    CreateStatusBar();
    CreateHandlers();
    CreateMenus();
    CreateSpeedButtons();
    FormCreate(options);
}

// The settings are gathered first, while the handlers, the recent lists and the window's geometry
// can still be read.
TAken::~TAken() {
    StoreSettings(FSettingsPlace, CurrentSettings());
    // The views stop listening before the document and the handlers end.
    FConnections.reset();
}

// Goes from defaults to stored settings to the first machine. The settings are applied before
// StartMachine, which takes the task type and letters for a new machine from them, and the machine
// is loaded before the window is placed.
void TAken::FormCreate(const TAkenOptions& options) {
    CheckFonts();
    QGuiApplication::setApplicationName(QStringLiteral("Vivuriz Orado"));
    // The folder is expected to end with a slash: the default gets one added, a given one is used
    // as it stands.
    FProgramDir = options.ProgramDir.empty() ? Platform().Files->ExecutableDirectory() + "/" : options.ProgramDir;
    FSettingsPlace = FindSettingsPlace(FProgramDir);
    ConnectDocument();
    ConnectViews();

    // ApplySettings overwrites only entries 1 to 3; the other colours keep the defaults set here.
    ColourTable() = DefaultColours();
    for (QWidget* band : {Panel1, static_cast<QWidget*>(Konfiguratsioon1), static_cast<QWidget*>(ScrollBar1),
                          static_cast<QWidget*>(Konfiguratsioon2), static_cast<QWidget*>(Panel2),
                          static_cast<QWidget*>(Edit6), static_cast<QWidget*>(FRunViews->TimeSlider)}) {
        FBands->Register(band);
    }
    FBands->ApplyOrder("012345");

    AppValues().DefaultTaskType = 0;
    AppValues().DefaultLetters = "qLCR";
    SetDefaultTimeLimit(500000);
    // Starts from fresh values, which ReadSettingsFile then fills in place.
    FSeaded = TSeaded{};
    ReadSettingsFile(FSettingsPlace.Path, FSeaded);
    ApplySettings();

    if (Panel1->height() < 22) Panel1->setFixedHeight(22);
    const QFontMetrics metrics(statusBar()->font());
    // Sample texts for the first five status panels. Each panel's width is limited to its sample
    // plus 8 pixels; panel 5, which shows the messages, gets no limit.
    const char* samples[] = {" 999 Rida ", " 999 Täidetud Rida ", " 99999 Käsku ", " 99999 Poolikut käsku ",
                             " Muudetud "};
    for (std::size_t i = 0; i < 5; ++i) {
        StatusBar1->Panel[i]->setMaximumWidth(metrics.horizontalAdvance(QString::fromUtf8(samples[i])) + 8);
    }
    // Entry 3 comes from the settings, so this has to follow ApplySettings.
    Konfiguratsioon1->SetEditColour(FromBgr(ColourTable()[3]));
    SetUpSituationFields();
    Konfiguratsioon1->SetReadOnly(true);
    Konfiguratsioon2->SetReadOnly(true);
    // Lets eventFilter see this view's resizes.
    Konfiguratsioon2->installEventFilter(this);
    // StartMachine takes a file given on the command line off the recent list, so the list must be
    // filled already: filling it later would bring the entry back.
    FDocument->Start(StartMachine(options));
    LoadMachineIntoWindow();
    PlaceWindow();
    FDiagrams->ApplySettings(FSeaded);
}

// A missing font only brings a warning; start-up goes on with the substitute.
void TAken::CheckFonts() {
    if (!FontFound(QStringLiteral("Courier New"), true)) ShowMessage(MessageKind::Warning, Texts().noCourier);
    if (!FontFound(QStringLiteral("MS Sans Serif"), false)) ShowMessage(MessageKind::Warning, Texts().noSansSerif);
}

// Hands the values in FSeaded to the places that use them while the window runs. CurrentSettings
// collects them from there again, so a setting added here needs its counterpart there.
void TAken::ApplySettings() {
    // The three stored colours 0, 1 and 2 belong to table entries 1, 2 and 3.
    for (std::size_t i = 0; i < 3; ++i) ColourTable()[i + 1] = FSeaded.Colours[i];
    FViews->ApplyBandOrder(FSeaded.BandOrder);
    AppValues().DefaultTaskType = FSeaded.DefaultTaskType;
    AppValues().DefaultLetters = FSeaded.DefaultLetters;
    SetDefaultTimeLimit(FSeaded.DefaultTimeLimit);
    FOptions->FGridFont = GridFontOf(FSeaded);
    FFiles->FMachineList->SetList(FSeaded.RecentMachines);
    FTestSets->FTestSetList->SetList(FSeaded.RecentTestSets);
    FOptions->Omadustesalvestamine1->setChecked(FSeaded.SaveSettings);
    FFiles->baksalvestamine1->setChecked(FSeaded.Backup);
}

// The order in FIntEdits fixes which field is which. SetRange takes the upper bound first: a state
// lies between 0 and 999, while the leftmost cell and the head place may be negative.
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

// Exactly one argument is taken as a machine file; with none, or with several, a new machine is
// made from the default values.
std::unique_ptr<TMasin> TAken::StartMachine(const TAkenOptions& options) {
    if (options.Arguments.size() == 1) {
        // A relative argument is resolved against the current directory, so the path stays valid
        // later and can match an entry of the recent list.
        const std::string path = PathFromQ(QFileInfo(options.Arguments.front()).absoluteFilePath());
        FFiles->FMachineList->Remove(path);
        return TMasin::CreateFromFile(path);
    }
    // The type is also the index into DefaultBlankAlphabets, so the default task type has to stay
    // within that table.
    const int type = AppValues().DefaultTaskType;
    return TMasin::CreateNew(type, DefaultBlankAlphabets[static_cast<std::size_t>(type)], AppValues().DefaultLetters,
                             "");
}

void TAken::PlaceWindow() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (const auto placed = SavedPlacement(FSeaded, screen.width(), screen.height())) {
        // Left and Top are the outer corner (as pos() gives it), Width and Height the window's size.
        move(placed->Left, placed->Top);
        resize(placed->Width, placed->Height);
        return;
    }
    // Without a usable saved placement the window gets a fixed size, with the menu bar's height on
    // top of the 404 pixels.
    resize(592, 404 + menuBar()->sizeHint().height());
    // Needs the new size, so it follows resize(). On a 1920 by 1080 screen with a 592 by 424
    // window it gives (959 - 295, 539 - 211) = (664, 328).
    move(screen.center() - rect().center());
    // Maximised last, so that restoring the window returns it to the size and place set above.
    if (FSeaded.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

// Starts from a copy of FSeaded, so a setting that is not read back from the window keeps its
// loaded value.
TSeaded TAken::CurrentSettings() const {
    TSeaded s = FSeaded;
    for (std::size_t i = 0; i < 3; ++i) s.Colours[i] = ColourTable()[i + 1];
    s.BandOrder = FBands->Order();
    s.DefaultTaskType = AppValues().DefaultTaskType;
    s.DefaultLetters = AppValues().DefaultLetters;
    s.DefaultTimeLimit = DefaultTimeLimit();
    const QFont& font = FOptions->FGridFont;
    s.FontName = FromQ(font.family());
    s.FontSize = font.pointSize();
    s.FontStyle = StyleOf(font);
    s.RecentMachines = FFiles->FMachineList->List();
    s.RecentTestSets = FTestSets->FTestSetList->List();
    s.Maximized = isMaximized();
    s.Minimized = isMinimized();
    // pos() includes the window frame while width() and height() do not, which matches the move()
    // and resize() in PlaceWindow.
    s.Left = pos().x();
    s.Top = pos().y();
    s.Width = width();
    s.Height = height();
    s.SaveSettings = FOptions->Omadustesalvestamine1->isChecked();
    s.Backup = FFiles->baksalvestamine1->isChecked();
    FDiagrams->StoreSettings(s);
    return s;
}

// Pending edits are committed first, so that text still being typed counts as a change. The
// machine and then the test set are asked about, and the first one to refuse keeps the window
// open.
bool TAken::FormCloseQuery() {
    CommitAllEdits();
    // A cancelled save dialog closes without saving. A save that failed has shown its message; the window
    // stays open so that the work is not lost.
    if (!FFiles->AskToSave(true)) return false;
    // Comes after the question, because saving an untitled machine there may have just given it a
    // name.
    FFiles->RememberFileName();
    if (!FTestSets->AskToSave()) return false;
    FTestSets->RememberFileName();
    return true;
}

void TAken::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery()) {
        event->accept();
    } else {
        // An ignored close event leaves the window open with its contents untouched.
        event->ignore();
    }
}

bool TAken::eventFilter(QObject* watched, QEvent* event) {
    // The running view's width decides how many cells both views show; it has taken its new width
    // (and counted its cells) once the event has been delivered.
    if (watched == Konfiguratsioon2 && event->type() == QEvent::Resize) {
        // The zero timer runs the call after the current event is finished. FConnections as its
        // context drops the call if the window is destroyed first.
        QTimer::singleShot(0, FConnections.get(), [this] { ShowSituation(); });
    }
    // The event is only observed: it is passed on, so the view still gets its resize.
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace lindar
