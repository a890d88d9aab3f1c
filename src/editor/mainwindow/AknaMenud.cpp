// The main window's menus, speed buttons, bands, band context menu and status bar.
#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/ControlBar.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/SituationPanel.h"
#include "editor/mainwindow/SpeedButtonIcons.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"

namespace lindar {
namespace {

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

// A menu item whose command another unit connects: it stays disabled until then.
QAction* Item(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut = {}) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setShortcut(shortcut);
    item->setEnabled(false);
    return item;
}

QMenu* Submenu(QMenu* menu, const char* name, const QString& caption) {
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(QString::fromLatin1(name));
    return sub;
}

QKeySequence Keys(QKeyCombination key) { return QKeySequence(key); }

}  // namespace

void TAken::ConnectCommand(QAction* item, void (TAken::*handler)(), QObject* context) {
    connect(item, &QAction::triggered, context, [this, handler] { (this->*handler)(); });
    item->setEnabled(true);
}

void TAken::CreateMachineMenu() {
    Masin1 = AddMenu(menuBar(), "Masin1", QStringLiteral("&Masin"));
    Uus = Item(Masin1, "Uus", QStringLiteral("&Uus Masin"), Keys(Qt::CTRL | Qt::Key_U));
    Masin1->addSeparator();
    Ava = Item(Masin1, "Ava", QStringLiteral("&Ava"), Keys(Qt::CTRL | Qt::Key_O));
    Taasava = Submenu(Masin1, "Taasava", QStringLiteral("&Taasava"));
    Masin1->addSeparator();
    Salvesta1 = Item(Masin1, "Salvesta1", QStringLiteral("&Salvesta"), Keys(Qt::CTRL | Qt::Key_S));
    SalvestaKui = Item(Masin1, "SalvestaKui", QStringLiteral("Salvesta &Kui"));
    Masin1->addSeparator();
    Valjumine = Item(Masin1, "Valjumine", QStringLiteral("&Väljumine"));
}

void TAken::CreateEditMenus() {
    Redigeeri = AddMenu(menuBar(), "Redigeeri", QStringLiteral("&Redigeeri"));
    Thista1 = Item(Redigeeri, "Thista1", QStringLiteral("Tühista"), Keys(Qt::CTRL | Qt::Key_Z));
    Taasta1 = Item(Redigeeri, "Taasta1", QStringLiteral("Taasta"), Keys(Qt::CTRL | Qt::Key_Y));
    Redigeeri->addSeparator();
    Loika = Item(Redigeeri, "Loika", QStringLiteral("&Lõika Lahtrid"), Keys(Qt::CTRL | Qt::Key_X));
    Kopeeri = Item(Redigeeri, "Kopeeri", QStringLiteral("&Kopeeri Lahtrid"), Keys(Qt::CTRL | Qt::Key_C));
    Paigalda = Item(Redigeeri, "Paigalda", QStringLiteral("&Paigalda Lahtrid"), Keys(Qt::CTRL | Qt::Key_V));
    Kustuta = Item(Redigeeri, "Kustuta", QStringLiteral("&Kustuta Lahtrid"), Keys(Qt::CTRL | Qt::Key_Delete));

    ORidadega = AddMenu(menuBar(), "ORidadega", QStringLiteral("&Operatsioonid"));
    Lisarida = Item(ORidadega, "Lisarida", QStringLiteral("Lisa Rida"), Keys(Qt::ALT | Qt::Key_Insert));
    Lisanrida = Item(ORidadega, "Lisanrida", QStringLiteral("&Lisa N Rida"));
    ORidadega->addSeparator();
    Eemaldarida = Item(ORidadega, "Eemaldarida", QStringLiteral("Eemalda Rida"), Keys(Qt::ALT | Qt::Key_Delete));
    Eemaldanrida = Item(ORidadega, "Eemaldanrida", QStringLiteral("&Eemalda N Rida"));
    ORidadega->addSeparator();
    KustutaPoolikudKasud1 = Item(ORidadega, "KustutaPoolikudKasud1", QStringLiteral("Kustuta Poolikud Käsud"));
    ORidadega->addSeparator();
    MinnaReale = Item(ORidadega, "MinnaReale", QStringLiteral("Minna Reale"), Keys(Qt::CTRL | Qt::Key_Space));
}

void TAken::CreateRunMenu() {
    TootaTestil = AddMenu(menuBar(), "TootaTestil", QStringLiteral("&Tööta Testil"));
    TestiSisestamine =
        Item(TootaTestil, "TestiSisestamine", QStringLiteral("Testi Sisestamine"), Keys(QKeyCombination(Qt::Key_F3)));
    TootaTestil->addSeparator();
    TOlekuni = Item(TootaTestil, "TOlekuni", QStringLiteral("Tööta &Seisundini"), Keys(QKeyCombination(Qt::Key_F4)));
    TOlekuni->setToolTip(QStringLiteral("Reale, kus asub aktiivse lahtri viit, jõudmiseni"));
    TKasuni = Item(TootaTestil, "TKasuni", QStringLiteral("Tööta &Käsuni"), Keys(QKeyCombination(Qt::Key_F5)));
    TKasuni->setToolTip(QStringLiteral("Lahtrisse, kus asub aktiivse lahtri viit, jõudmiseni"));
    TLindiMuut =
        Item(TootaTestil, "TLindiMuut", QStringLiteral("Tööta Lindi &Muutmiseni"), Keys(QKeyCombination(Qt::Key_F6)));
    TootaTestil->addSeparator();
    SammEdasi = Item(TootaTestil, "SammEdasi", QStringLiteral("Samm Testil &Edasi"), Keys(QKeyCombination(Qt::Key_F7)));
    SammTagasi =
        Item(TootaTestil, "SammTagasi", QStringLiteral("Samm Testil &Tagasi"), Keys(QKeyCombination(Qt::Key_F8)));
    TootaTestil->addSeparator();
    TPimesi = Item(TootaTestil, "TPimesi", QStringLiteral("Tööta Testil &Pimesi"), Keys(QKeyCombination(Qt::Key_F9)));
    TootaTestil->setDefaultAction(TPimesi);
    TootaTestil->addSeparator();
    AlustaToodAlguses = Item(TootaTestil, "AlustaToodAlguses", QStringLiteral("&Alusta Tööd Algusest"),
                             Keys(QKeyCombination(Qt::Key_F10)));
    TootaTestil->addSeparator();
    VrskendaSituatsiooni1 = Item(TootaTestil, "VrskendaSituatsiooni1", QStringLiteral("&Värskenda Situatsiooni"),
                                 Keys(QKeyCombination(Qt::Key_F11)));
    for (QAction* item : TootaTestil->actions()) item->setStatusTip(item->toolTip());
}

void TAken::CreateTestSetMenu() {
    TTestideHulgaga1 = AddMenu(menuBar(), "TTestideHulgaga1", QStringLiteral("Testide &Hulk"));
    QMenu* m = TTestideHulgaga1;
    OperatsioonidTH1 =
        Item(m, "OperatsioonidTH1", QStringLiteral("&Operatsioonid T.H."), Keys(QKeyCombination(Qt::Key_F12)));
    m->addSeparator();
    UusTestideHulk1 = Item(m, "UusTestideHulk1", QStringLiteral("&Uus Testide Hulk"));
    m->addSeparator();
    AvaTestideHulk1 = Item(m, "AvaTestideHulk1", QStringLiteral("&Ava"));
    TaasavaTestideHUlk1 = Submenu(m, "TaasavaTestideHUlk1", QStringLiteral("&Taasava"));
    m->addSeparator();
    SalvestaTestideHulk1 = Item(m, "SalvestaTestideHulk1", QStringLiteral("&Salvesta"));
    SalvestaKui1 = Item(m, "SalvestaKui1", QStringLiteral("Salvesta Kui"));
    m->addSeparator();
    LisaAktiivneTestTH1 =
        Item(m, "LisaAktiivneTestTH1", QStringLiteral("Lisa Aktiivne Test T. H."), Keys(Qt::CTRL | Qt::Key_F12));
}

void TAken::CreateOptionsAndHelpMenus() {
    Valikud = AddMenu(menuBar(), "Valikud", QStringLiteral("&Valikud"));
    MasinaParameetrid = Item(Valikud, "MasinaParameetrid", QStringLiteral("&Masina Omadused"));
    Valikud->addSeparator();
    Omadustesalvestamine1 = Item(Valikud, "Omadustesalvestamine1", QStringLiteral("&Parameetrite salvestamine"));
    baksalvestamine1 = Item(Valikud, "baksalvestamine1", QStringLiteral("Masinate bak - &Salvestamine"));
    // The two flags are the check marks themselves: they work from the start.
    for (QAction* flag : {Omadustesalvestamine1, baksalvestamine1}) {
        flag->setCheckable(true);
        flag->setEnabled(true);
    }
    baksalvestamine1->setChecked(true);
    Valikud->addSeparator();
    Kirjastiil = Item(Valikud, "Kirjastiil", QStringLiteral("&Kirjastiil"));
    AktiivseLahtriVarv1 = Item(Valikud, "AktiivseLahtriVarv1", QStringLiteral("&Täidetava Käsu taustavärv"));
    MrgitudTKtaustavrv1 = Item(Valikud, "MrgitudTKtaustavrv1", QStringLiteral("&Märgitud T. K. taustavärv"));
    igeVastusetaustavrv1 = Item(Valikud, "igeVastusetaustavrv1", QStringLiteral("Õige Vastuse taustavärv"));

    Abi = AddMenu(menuBar(), "Abi", QStringLiteral("&Abi"));
    Kasutusjuhend = Item(Abi, "Kasutusjuhend", QStringLiteral("&Kasutusjuhend"), Keys(QKeyCombination(Qt::Key_F1)));
    MOTM = Item(Abi, "MOTM", QStringLiteral("&Mis on Vivuriz Orado"));
    Abi->addSeparator();
    Programmist = Item(Abi, "Programmist", QStringLiteral("&Sellest Programmist Siin"));
}

void TAken::CreateSpeedButtons() {
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    struct Button {
        int number;  // 0: a separator
        QAction* item;
        const char* hint;
    };
    // clang-format off
    const Button buttons[] = {
        {1, Uus, "Uus Masin (Ctrl+U)"}, {2, Ava, "Ava Masin (Ctrl+O)"}, {3, Salvesta1, "Salvesta Masin (Ctrl+S)"},
        {0, nullptr, nullptr},
        {19, Thista1, "Tühista (Ctrl+Z)"}, {20, Taasta1, "Taasta (Ctrl+Y)"},
        {0, nullptr, nullptr},
        {10, Loika, "Lõika tabelis valitud osa valja (Ctrl+X)"},
        {11, Kopeeri, "Kopeeri tabelis valitud osa (Ctrl+C)"},
        {12, Paigalda, "Sisesta osatabel kursori kohale (Ctrl+V)"},
        {13, Kustuta, "Kustuta tabelis valitud osa (Ctrl+Del)"},
        {0, nullptr, nullptr},
        {14, Lisarida, "Lisa kursori kohale rida (Alt+Ins)"},
        {15, Eemaldarida, "Eemalda tabelist kursoriga rida (Alt+Del)"},
        {0, nullptr, nullptr},
        {4, TestiSisestamine, "Testi Sisestamine (F3)"},
        {0, nullptr, nullptr},
        {5, AlustaToodAlguses, "Alusta Tööd Algusest (F10)"}, {6, SammTagasi, "Samm Testil Tagasi (F8)"},
        {7, SammEdasi, "Samm Testil Edasi (F7)"}, {8, TPimesi, "Tööta Testil Pimesi (F9)"},
        {0, nullptr, nullptr},
        {16, VrskendaSituatsiooni1, "Situatsiooni Värskendamine (F11)"},
        {0, nullptr, nullptr},
        {17, LisaAktiivneTestTH1, "Lisa peaaknas asuv test Testide Hulka (Ctrl+F12)"},
        {18, OperatsioonidTH1, "Operatsioonid Testide Hulgaga (F12)"},
        {0, nullptr, nullptr},
        {9, Kasutusjuhend, "Kasutusjuhend (F1)"},
    };
    // clang-format on
    for (const Button& b : buttons) {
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
        button->setIcon(SpeedButtonIcon(b.number));
        button->setFocusPolicy(Qt::NoFocus);
        const QString hint = QString::fromUtf8(b.hint);
        button->setProperty("hint", hint);
        // The test-set window button keeps its hint to itself.
        if (b.number != 18) button->setToolTip(hint);
        button->setEnabled(b.item->isEnabled());
        QAction* item = b.item;
        connect(item, &QAction::changed, button, [button, item] { button->setEnabled(item->isEnabled()); });
        connect(button, &QToolButton::clicked, item, &QAction::trigger);
        SpeedButton[static_cast<std::size_t>(b.number)] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
    Panel1->setFixedHeight(22);
}

void TAken::CreateBands() {
    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    ControlBar1 = new TControlBar;
    column->addWidget(ControlBar1);
    DrawGrid1 = new TDrawGrid;
    DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
    column->addWidget(DrawGrid1, 1);
    setCentralWidget(central);

    CreateSpeedButtons();
    Konfiguratsioon1 = new TKonfiguratsioon;
    Konfiguratsioon1->setObjectName(QStringLiteral("Konfiguratsioon1"));
    ScrollBar1 = new QScrollBar(Qt::Horizontal);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    Konfiguratsioon2 = new TKonfiguratsioon;
    Konfiguratsioon2->setObjectName(QStringLiteral("Konfiguratsioon2"));
    Panel2 = new TSituationPanel;
    Edit6 = new QLineEdit;
    Edit6->setObjectName(QStringLiteral("Edit6"));
    Edit6->setMaxLength(255);
    Edit6->setToolTip(QStringLiteral("Masina Kirjeldus"));
}

void TAken::CreateContextMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto band = [this](const char* name, int tag, const QString& caption) {
        QAction* item = PopupMenu1->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setData(tag);
        item->setCheckable(true);
        item->setChecked(true);
        connect(item, &QAction::triggered, this, [this, item] { PopUpItemClick(item); });
        return item;
    };
    NKiirNuppud = band("NKiirNuppud", 0, QStringLiteral("Kiirnupud"));
    NOodatavValjund = band("NOodatavValjund", 1, QStringLiteral("Õige Vastus"));
    NLindiLiigutamine = band("NLindiLiigutamine", 2, QStringLiteral("Lindi Liigutamine"));
    NSituatsioon = band("NSituatsioon", 4, QStringLiteral("Situatsioon"));
    NMasinaKirjeldus = band("NMasinaKirjeldus", 5, QStringLiteral("Masina Kirjeldus"));
    PopupMenu1->addSeparator();
    NitaKikki1 = PopupMenu1->addAction(QStringLiteral("Näita Kõiki"));
    NitaKikki1->setObjectName(QStringLiteral("NitaKikki1"));
    connect(NitaKikki1, &QAction::triggered, this, &TAken::NitaKikki1Click);
    VarjaKikk1 = PopupMenu1->addAction(QStringLiteral("Varja Kõik"));
    VarjaKikk1->setObjectName(QStringLiteral("VarjaKikk1"));
    connect(VarjaKikk1, &QAction::triggered, this, &TAken::VarjaKikk1Click);
    ControlBar1->contextMenu = PopupMenu1;
}

namespace {

// A status-bar panel asks for its maximum width, or, without one (the last panel, the message), for the width
// of its text. A panel with a maximum would rather keep its whole text; the message can shrink to nothing.
class TStatusPanel : public QLabel {
public:
    bool Counts() const { return maximumWidth() < QWIDGETSIZE_MAX; }
    QSize sizeHint() const override {
        const QSize text = QLabel::sizeHint();
        return {Counts() ? maximumWidth() : text.width(), text.height()};
    }
    QSize minimumSizeHint() const override {
        const QSize text = QLabel::sizeHint();
        return {Counts() ? std::min(text.width(), maximumWidth()) : 0, text.height()};
    }
};

}  // namespace

void TAken::CreateStatusBar() {
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    // The panels share a row of their own: when the window is too narrow for all of them, the row takes the
    // same amount from every panel, down to the texts of the counts, and cuts the message; a still narrower
    // window cuts them all. The status bar's own layout would overlap panels of fixed width and give the
    // message nothing. With room to spare, the message panel takes the rest.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (std::size_t i = 0; i < StatusPanel.size(); ++i) {
        auto* panel = new TStatusPanel;
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i + 1 == StatusPanel.size()) panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        layout->addWidget(panel);
        StatusPanel[i] = panel;
    }
    statusBar()->addWidget(row, 1);
}

}  // namespace lindar
