// The main window's parts: the bands, the command handlers, the menus made of their items, the speed buttons,
// the status bar, and the connections of the views to the document.
#include <QAction>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/machine/Masin.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/ControlBar.h"
#include "editor/mainwindow/DiagramHandler.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/EditHandler.h"
#include "editor/mainwindow/FileHandler.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/OptionsHandler.h"
#include "editor/mainwindow/RunHandler.h"
#include "editor/mainwindow/RunViewHandler.h"
#include "editor/mainwindow/SituationPanel.h"
#include "editor/mainwindow/SpeedButtonIcons.h"
#include "editor/mainwindow/StatusLine.h"
#include "editor/mainwindow/Tabel.h"
#include "editor/mainwindow/TestSetHandler.h"
#include "editor/mainwindow/ViewHandler.h"
#include "editor/platform/BgrColour.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/IntEdit.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"

namespace lindar {
namespace {

// Builds the main window's widgets, menus, speed buttons and status bar and wires them to the
// handlers and the document. Menus and speed buttons refer to the same QAction objects held by the
// handlers, so a command's enabled state and its trigger are shared between them. Order matters:
// the status line and the bands must exist before CreateHandlers dereferences them, and the
// handlers before the menus, the buttons and ConnectDocument use them. After that, document
// signals call the window's refresh methods, and an event filter on the application decides
// whether a key belongs to a command or to the focused field.
QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// Adds the items in order; a null item is a separator, a menu a submenu.
void Fill(QMenu* menu, std::initializer_list<QObject*> items) {
    for (QObject* item : items) {
        if (!item) {
            menu->addSeparator();
        } else if (auto* sub = qobject_cast<QMenu*>(item)) {
            // QMenu::addMenu does not take ownership of the submenu; it stays with whoever holds
            // it.
            menu->addMenu(sub);
        } else {
            // The cast is unchecked: the parameter type admits any QObject, so an item that is
            // neither null nor a QMenu must be a QAction.
            menu->addAction(static_cast<QAction*>(item));
        }
    }
}

}  // namespace

namespace {

// The window's command whose shortcut is this key, preferring an enabled one; null when none has it. The
// commands are the items of the window's menus and buttons (their handlers own them, not the window).
QAction* CommandOfKey(const QWidget& window, const QKeyEvent& key) {
    // The combination includes the modifiers and makes a sequence of one chord, so Ctrl+Z matches
    // Ctrl+Z but not Z, and a shortcut of several chords does not match here.
    const QKeySequence pressed(key.keyCombination());
    QAction* found = nullptr;
    QList<QWidget*> holders = window.findChildren<QWidget*>();
    // findChildren searches the whole tree below the window but leaves out the window itself,
    // whose own actions count too. The const_cast serves the list's element type; the loop reads
    // the holders as const.
    holders.prepend(const_cast<QWidget*>(&window));
    for (const QWidget* holder : holders) {
        for (QAction* action : holder->actions()) {
            if (!action->shortcuts().contains(pressed)) continue;
            if (action->isEnabled()) return action;
            // A disabled match is kept while the search goes on, so if a disabled and an enabled
            // command share a key, the enabled one wins whatever their order.
            found = action;
        }
    }
    return found;
}

}  // namespace

// Sees every key of the main window before Qt delivers it or matches a shortcut with it: FormShortCut may
// consume it; and a key that is a shortcut of the window's commands is the command's, never the focused
// text field's own binding (Ctrl+U clearing a field, Ctrl+Z undoing the field instead of the machine).
class TShortCutFilter : public QObject {
public:
    TShortCutFilter(TAken& window, QObject* owner) : QObject(owner), FWindow(window) {}

protected:
    // Qt sends ShortcutOverride first; if it stays unaccepted, the shortcuts are tried, and if it
    // is accepted, an ordinary KeyPress follows. Both events come through here, and returning true
    // keeps the event from the widget in either case.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter sits on the application and so also gets events of other top-level windows
        // and of objects that are not widgets; dialogs keep their own key handling.
        if (!widget || widget->window() != &FWindow) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The length limit is asked before the commands, so a key it refuses neither types a
        // character nor runs a shortcut.
        if (FWindow.FormShortCut(*key)) {
            // Accepting the override keeps the key from working as a shortcut; the press itself is dropped.
            key->accept();
            return true;
        }
        QAction* command = CommandOfKey(FWindow, *key);
        if (!command) return false;
        // The press that follows an override taken here is the command's too: dropped.
        if (event->type() == QEvent::KeyPress) return true;
        if (command->isEnabled()) {
            // Not overridden: the shortcut runs the command.
            key->ignore();
            return true;
        }
        // A command that pending edits would make available (undo of the cell being typed, save of a typed
        // description) commits them first and then runs.
        FWindow.CommitAllEdits();
        // The commit can enable the command through RefreshStatusBar, so the state is read a
        // second time; if it is still disabled, the key does nothing.
        if (command->isEnabled()) command->trigger();
        // Accepted even when the command has just run: otherwise Qt would go on to match the
        // shortcut, which may be enabled by now, and run the command twice.
        key->accept();
        return true;
    }

private:
    // A plain reference, so the window must outlive the filter.
    TAken& FWindow;
};

// Needs to run before CreateHandlers, which takes DrawGrid1 and FBands by reference, and before
// ConnectViews, which uses the fields made here.
void TAken::CreateBands() {
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ControlBar1 = new TControlBar;
    column->addWidget(ControlBar1);
    DrawGrid1 = new TDrawGrid;
    DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
    // The grid has the stretch factor, so it takes the height that the control bar leaves over.
    column->addWidget(DrawGrid1, 1);
    setCentralWidget(central);
    FBands = new TMyControlBar(ControlBar1);

    // The views from here to Edit6 are made without a parent and are not put into the column
    // above.
    Konfiguratsioon1 = new TKonfiguratsioon;
    Konfiguratsioon1->setObjectName(QStringLiteral("Konfiguratsioon1"));
    ScrollBar1 = new QScrollBar(Qt::Horizontal);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    Konfiguratsioon2 = new TKonfiguratsioon;
    Konfiguratsioon2->setObjectName(QStringLiteral("Konfiguratsioon2"));
    Panel2 = new TSituationPanel;
    QLineEdit* const fields[] = {Panel2->Edit1, Panel2->Edit2, Panel2->Edit3, Panel2->Edit4};
    // Index i belongs to field i + 1: FIntEdits[2] edits Edit3. ConnectViews and the code that
    // sets the prefix rely on this order, and FIntEdits must not be longer than the list of
    // fields.
    for (std::size_t i = 0; i < FIntEdits.size(); ++i) FIntEdits[i] = std::make_unique<TIntEdit>(fields[i]);
    Edit6 = new QLineEdit;
    Edit6->setObjectName(QStringLiteral("Edit6"));
    // Limits typing by Qt's count of characters; Edit6Exit cuts the converted text again to the
    // capacity of the description.
    Edit6->setMaxLength(255);
    Edit6->setToolTip(QStringLiteral("Masina Kirjeldus"));

    DrawGrid1->OnDrawCell = [this](int c, int r, QPainter& p, const QRect& rect, TGridDrawState s) {
        DrawGrid1DrawCell(c, r, p, rect, s);
    };
    DrawGrid1->OnGetEditText = [this](int c, int r) { return ToQ(FDocument->Masin().CommandText(c, r)); };
    // The controller's commit target: the cell or comment from the text.
    DrawGrid1->OnSetEditText = [this](int c, int r, const QString& text) {
        FDocument->EditTable([&](TMasin& m) { m.SetCellText(c, r, kNewRecord, FromQ(text)); });
    };
    DrawGrid1->OnRowMoved = [this](int from, int to) { DrawGrid1RowMoved(from, to); };
    DrawGrid1->OnMouseMove = [this](int x, int y) { DrawGrid1MouseMove(x, y); };
    DrawGrid1->OnResize = [this] {
        // The grid can be resized before there is a machine, and the fit reads the machine's
        // symbol count and longest comment.
        if (FDocument->HasMachine()) FitCommentColumn();
    };
    DrawGrid1->SetRowCount(1000);
    DrawGrid1->SetOption(TGridOption::RowMoving, true);
}

// The order of construction follows the dependencies: FTabel before the edit handler, FRuns before
// the test-set handler and the diagram handler, which are given parts of it. StatusBar1,
// DrawGrid1, FBands and FDocument are dereferenced here and must already be set.
void TAken::CreateHandlers() {
    FTabel = std::make_unique<TTabel>(*DrawGrid1);
    TMachineDocument& d = *FDocument;
    FFiles = std::make_unique<TFileHandler>(*this, d, *StatusBar1);
    FEdits = std::make_unique<TEditHandler>(*this, d, *StatusBar1, *DrawGrid1, *FTabel);
    FRuns = std::make_unique<TRunHandler>(*this, d, *StatusBar1, *DrawGrid1);
    FTestSets = std::make_unique<TTestSetHandler>(*this, d, *StatusBar1, *FRuns);
    FOptions = std::make_unique<TOptionsHandler>(*this, d, *StatusBar1);
    FViews = std::make_unique<TViewHandler>(*this, d, *StatusBar1, *FBands);
    FRunViews = std::make_unique<TRunViewHandler>(*this, d, *StatusBar1);
    // Can be set no earlier than here, because the popup menu belongs to the view handler made two
    // lines above.
    ControlBar1->contextMenu = FViews->PopupMenu1;
    FDiagrams =
        std::make_unique<TDiagramHandler>(*this, d, *StatusBar1, *DrawGrid1,
                                          QList<QAction*>{FRuns->SammEdasi, FRuns->SammTagasi, FRuns->TPimesi,
                                                          FRuns->AlustaToodAlguses, FRuns->VrskendaSituatsiooni1});
}

// Lists the handlers' items in their order on screen, so it must follow CreateHandlers. A menu may
// mix handlers: the operations menu ends with the diagram handler's item, and the options menu
// holds two items of the file handler.
void TAken::CreateMenus() {
    QMenuBar* bar = menuBar();
    const TFileHandler& f = *FFiles;
    Masin1 = AddMenu(bar, "Masin1", QStringLiteral("&Masin"));
    Fill(Masin1, {f.Uus, nullptr, f.Ava, f.Taasava, nullptr, f.Salvesta1, f.SalvestaKui, nullptr, f.Valjumine});

    const TEditHandler& e = *FEdits;
    Redigeeri = AddMenu(bar, "Redigeeri", QStringLiteral("&Redigeeri"));
    Fill(Redigeeri, {e.Thista1, e.Taasta1, nullptr, e.Loika, e.Kopeeri, e.Paigalda, e.Kustuta});
    ORidadega = AddMenu(bar, "ORidadega", QStringLiteral("&Operatsioonid"));
    Fill(ORidadega, {e.Lisarida, e.Lisanrida, nullptr, e.Eemaldarida, e.Eemaldanrida, nullptr, e.KustutaPoolikudKasud1,
                     nullptr, e.MinnaReale, nullptr, FDiagrams->Olekudiagramm});

    const TRunHandler& r = *FRuns;
    TootaTestil = AddMenu(bar, "TootaTestil", QStringLiteral("&Tööta Testil"));
    Fill(TootaTestil, {r.TestiSisestamine, nullptr, r.TOlekuni, r.TKasuni, r.TLindiMuut, nullptr, r.SammEdasi,
                       r.SammTagasi, nullptr, r.TPimesi, nullptr, r.AlustaToodAlguses, nullptr, r.VrskendaSituatsiooni1,
                       nullptr, FRunViews->SammudeLogi, FRunViews->AegruumiDiagramm});
    // Marks the item as the menu's default, which many styles draw in bold; it gives the item no
    // shortcut.
    TootaTestil->setDefaultAction(r.TPimesi);

    const TTestSetHandler& t = *FTestSets;
    TTestideHulgaga1 = AddMenu(bar, "TTestideHulgaga1", QStringLiteral("Testide &Hulk"));
    Fill(TTestideHulgaga1,
         {t.OperatsioonidTH1, nullptr, t.UusTestideHulk1, nullptr, t.AvaTestideHulk1, t.TaasavaTestideHUlk1, nullptr,
          t.SalvestaTestideHulk1, t.SalvestaKui1, nullptr, t.LisaAktiivneTestTH1});

    const TOptionsHandler& o = *FOptions;
    Valikud = AddMenu(bar, "Valikud", QStringLiteral("&Valikud"));
    Fill(Valikud, {f.MasinaParameetrid, nullptr, o.Omadustesalvestamine1, f.baksalvestamine1, nullptr, o.Kirjastiil,
                   o.AktiivseLahtriVarv1, o.MrgitudTKtaustavrv1, o.igeVastusetaustavrv1});
    Abi = AddMenu(bar, "Abi", QStringLiteral("&Abi"));
    Fill(Abi, {o.Kasutusjuhend, o.MOTM, nullptr, o.Programmist});
}

// Turns the table below into a row of buttons, each a second face of a handler's command. A new
// button needs an unused number, an icon for it and room in SpeedButton.
void TAken::CreateSpeedButtons() {
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    struct Button {
        // Serves as the icon's number, the end of the object name and the index in SpeedButton. It
        // is not the position: button 19 stands fourth in the row.
        int number;  // 0: a separator
        QAction* item;
        const char* hint;
    };
    const TFileHandler& f = *FFiles;
    const TEditHandler& e = *FEdits;
    const TRunHandler& r = *FRuns;
    const TTestSetHandler& t = *FTestSets;
    // clang-format off
    const Button buttons[] = {
        {1, f.Uus, "Uus Masin (Ctrl+U)"}, {2, f.Ava, "Ava Masin (Ctrl+O)"}, {3, f.Salvesta1, "Salvesta Masin (Ctrl+S)"},
        {0, nullptr, nullptr},
        {19, e.Thista1, "Tühista (Ctrl+Z)"}, {20, e.Taasta1, "Taasta (Ctrl+Y)"},
        {0, nullptr, nullptr},
        {10, e.Loika, "Lõika tabelis valitud osa valja (Ctrl+X)"},
        {11, e.Kopeeri, "Kopeeri tabelis valitud osa (Ctrl+C)"},
        {12, e.Paigalda, "Sisesta osatabel kursori kohale (Ctrl+V)"},
        {13, e.Kustuta, "Kustuta tabelis valitud osa (Ctrl+Del)"},
        {0, nullptr, nullptr},
        {14, e.Lisarida, "Lisa kursori kohale rida (Alt+Ins)"},
        {15, e.Eemaldarida, "Eemalda tabelist kursoriga rida (Alt+Del)"},
        {0, nullptr, nullptr},
        {4, r.TestiSisestamine, "Testi Sisestamine (F3)"},
        {0, nullptr, nullptr},
        {5, r.AlustaToodAlguses, "Alusta Tööd Algusest (F10)"}, {6, r.SammTagasi, "Samm Testil Tagasi (F8)"},
        {7, r.SammEdasi, "Samm Testil Edasi (F7)"}, {8, r.TPimesi, "Tööta Testil Pimesi (F9)"},
        {0, nullptr, nullptr},
        {16, r.VrskendaSituatsiooni1, "Situatsiooni Värskendamine (F11)"},
        {0, nullptr, nullptr},
        {17, t.LisaAktiivneTestTH1, "Lisa peaaknas asuv test Testide Hulka (Ctrl+F12)"},
        {18, t.OperatsioonidTH1, "Operatsioonid Testide Hulgaga (F12)"},
        {0, nullptr, nullptr},
        {21, FDiagrams->Olekudiagramm, "Olekudiagramm (Ctrl+D)"},
        {0, nullptr, nullptr},
        {9, FOptions->Kasutusjuhend, "Kasutusjuhend (F1)"},
    };
    // clang-format on
    for (const Button& b : buttons) {
        // Must come before the button code, because a separator's item is null and would be
        // dereferenced there.
        if (b.number == 0) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            line->setFixedSize(8, 22);
            row->addWidget(line);
            continue;
        }
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(b.number));
        button->setAutoRaise(true);
        button->setFixedSize(23, 22);
        button->setIcon(b.number == 21 ? DiagramIcon() : SpeedButtonIcon(b.number));
        // A click leaves the focus in the field or cell being edited instead of moving it to the
        // button.
        button->setFocusPolicy(Qt::NoFocus);
        // The hints contain letters beyond ASCII, such as ü and õ, so they are decoded as UTF-8.
        const QString hint = QString::fromUtf8(b.hint);
        button->setProperty("hint", hint);
        // The test-set window button keeps its hint to itself.
        if (b.number != 18) button->setToolTip(hint);
        // The changed signal reports later changes only, so the starting state is copied by hand.
        button->setEnabled(b.item->isEnabled());
        QAction* item = b.item;
        // The button is the context object, so the connection ends when the button is destroyed.
        // The lambda copies the pointers because the table it reads them from is local to this
        // method.
        connect(item, &QAction::changed, button, [button, item] { button->setEnabled(item->isEnabled()); });
        connect(button, &QToolButton::clicked, item, &QAction::trigger);
        SpeedButton[static_cast<std::size_t>(b.number)] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    Panel1->setFixedHeight(22);
}

void TAken::CreateStatusBar() {
    // The object name goes to Qt's own status bar, while the member of the same name is the line
    // placed inside it.
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1 = new TStatusLine;
    statusBar()->addWidget(StatusBar1, 1);
}

// Every connection has the FConnections object as its context, so destroying that object cuts them
// together. FOptions must exist by now, so this follows CreateHandlers.
void TAken::ConnectDocument() {
    QObject* const context = FConnections.get();
    TMachineDocument* const d = FDocument.get();
    // From the widest refresh to narrower ones: a replaced machine resets columns, allowed
    // characters and fonts, a changed one keeps these, and a changed table repaints the grid and
    // refits the comment column.
    connect(d, &TMachineDocument::machineReplaced, context, [this] { LoadMachineIntoWindow(); });
    connect(d, &TMachineDocument::machineChanged, context, [this] { ShowMachineAgain(); });
    connect(d, &TMachineDocument::tableChanged, context, [this] { RefreshTable(); });
    connect(d, &TMachineDocument::descriptionChanged, context, [this] {
        ShowDescription();
        RefreshStatusBar();
    });
    connect(d, &TMachineDocument::statusChanged, context, [this] { RefreshStatusBar(); });
    connect(d, &TMachineDocument::titleChanged, context, [this] { SetCaption(); });
    connect(d, &TMachineDocument::situationChanged, context, [this] { RefreshSituationView(); });
    // Within one thread the slot runs before the emit returns, so the text still in the fields has
    // been handed over when the document goes on.
    connect(d, &TMachineDocument::commitRequested, context, [this] { CommitAllEdits(); });
    connect(FOptions.get(), &TOptionsHandler::gridFontChanged, context, [this] { ApplyGridFont(); });
    connect(FOptions.get(), &TOptionsHandler::colourChanged, context, [this](int entry) {
        // Entry 3 is handed to the view as a colour and must be passed on anew. The grid looks up
        // its entries at each painting, so a repaint is enough for the others.
        if (entry == 3) {
            Konfiguratsioon1->SetEditColour(FromBgr(ColourTable()[3]));
        } else {
            DrawGrid1->viewport()->update();
        }
    });
}

void TAken::ConnectViews() {
    QObject* const context = FConnections.get();
    // Owned by the FConnections object, so the filter disappears together with the connections; Qt
    // stops calling a filter object once it is destroyed.
    qApp->installEventFilter(new TShortCutFilter(*this, context));
    connect(Edit6, &QLineEdit::editingFinished, context, [this] { Edit6Exit(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, context, [this](Qt::ApplicationState state) {
        // Commits both when the application loses activation and when it regains it; the hidden
        // and suspended states are passed over.
        if (state == Qt::ApplicationInactive || state == Qt::ApplicationActive) CommitAllEdits();
    });

    // Runs parallel to FIntEdits: entry i handles the field at index i, so both need the same
    // order and length.
    void (TAken::*fieldCommands[])() = {&TAken::Edit1Change, &TAken::Edit2Change, &TAken::Edit3Change,
                                        &TAken::Edit4Change};
    for (std::size_t i = 0; i < FIntEdits.size(); ++i) {
        const auto handler = fieldCommands[i];
        FIntEdits[i]->OnValueChange = [this, handler](TIntEdit&) { (this->*handler)(); };
    }
    // These are assigned callbacks, not Qt connections: a later assignment replaces them, and
    // destroying FConnections does not remove them.
    Konfiguratsioon2->OnClick = [this](TKonfiguratsioon&) { Konfiguratsioon2Click(); };
    Konfiguratsioon1->OnClick = [this](TKonfiguratsioon&) { Konfiguratsioon1Click(); };
    connect(Panel2->Image2, &TCellImage::clicked, context, [this] { RefreshSituationView(); });
    ScrollBar1->setSingleStep(1);
    // actionTriggered comes from the user's scrolling and not from setValue, so setting the bar's
    // value in code does not call ScrollBar1Scroll.
    connect(ScrollBar1, &QScrollBar::actionTriggered, context, [this](int action) { ScrollBar1Scroll(action); });
    connect(ScrollBar1, &QScrollBar::sliderReleased, context, [this] { SyncScrollBar(); });
}

}  // namespace lindar
