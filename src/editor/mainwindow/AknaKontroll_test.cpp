// The main window: menus and captions, speed buttons, status bar, band order, settings across runs,
// the close query and start-up with a machine file.
#include "editor/mainwindow/AknaKontroll.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"
#include "editor/mainwindow/ControlBar.h"
#include "editor/mainwindow/FileHandler.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/OptionsHandler.h"
#include "editor/mainwindow/ReopenMenu.h"
#include "editor/mainwindow/RunHandler.h"
#include "editor/mainwindow/SituationPanel.h"
#include "editor/mainwindow/StatusLine.h"
#include "editor/mainwindow/TestSetHandler.h"
#include "editor/mainwindow/ViewHandler.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

namespace {

// Takes UTF-8 literals because the captions hold Estonian letters such as ö and ä. They become
// QStrings, so a whole list can be compared with one QCOMPARE, which names the first entry that
// differs.
QStringList L(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts) out << QString::fromUtf8(t);
    return out;
}

// One line per menu entry: "name|caption|shortcut", "-" for a separator, "name>|caption" for a submenu.
QStringList Entries(QMenu* menu) {
    // Reads the actions in menu order, so the result pins down order as well as content. A
    // separator is tested for first, then a submenu, then a plain item.
    QStringList out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out << QStringLiteral("-");
        } else if (a->menu()) {
            // The object name is on the QMenu and the caption on its action, so the two are read
            // from different objects. Submenus are caught here before the name filter below, which
            // is why "Taasava>" is still listed although its name has the filtered prefix.
            out << a->menu()->objectName() + QStringLiteral(">|") + a->text();
        } else if (!a->objectName().startsWith(QStringLiteral("Taasava"))) {
            // Plain items whose names start with "Taasava" have been left out by the condition
            // above. PortableText gives the same shortcut spelling on any platform, for example
            // "Ctrl+Del", so the expected strings need no variants.
            out << a->objectName() + QStringLiteral("|") + a->text() + QStringLiteral("|") +
                       a->shortcut().toString(QKeySequence::PortableText);
        }
    }
    return out;
}

// Builds a settings file from its heading line and one setting, both passed through Cp and both
// ended with CR LF. Because the result ends with a line break, a caller can append further "Name =
// "value"" lines directly.
std::string SettingsWith(const char* line) {
    return Cp("See on Vivuriz Oradoate programmi omadusi sisaldav fail.\r\n") + Cp(line) + "\r\n";
}

}  // namespace

// QObject has to stay the first base class, as moc requires it. The second base supplies the
// members used below without a declaration here: dir, platform and dialogs.
class AknaKontrollTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    std::unique_ptr<TAken> Start(QStringList arguments = {}) {
        // The test directory becomes the program directory, with the '/' that TAkenOptions asks
        // for at its end. A Lindar.ini written through dir before this call is therefore the one
        // that start-up reads.
        auto window = std::make_unique<TAken>(TAkenOptions{arguments, dir->Path() + "/"});
        window->show();
        // Geometry and isVisible() mean something only once the window is on screen. QVERIFY
        // returns without a value and so can't be used in this function; failure comes back as
        // null instead, for the caller to check.
        if (!QTest::qWaitForWindowExposed(window.get())) return nullptr;
        return window;
    }

    // Lists the visible bands by rising digit, not by their place on the bar: bands standing in
    // the order "543" give "345". Compare FBands->Order() when the order itself matters.
    QString BandsShown(TAken& w) {
        QString shown;
        for (int d = 0; d < 7; ++d) {
            if (w.FBands->Band(d)->isVisible()) shown += QChar(u'0' + d);
        }
        return shown;
    }

private slots:
    // QtTest calls init before and cleanup after each test function, also after a failed one. The
    // windows are locals of the test functions, so their shutdown, which writes or deletes the
    // settings file, has finished before the doubles are stopped.
    void init() { StartDoubles(); }
    void cleanup() { StopDoubles(); }

    void MenusHoldEveryItemInOrderWithItsCaptionAndShortcut() {
        auto w = Start();
        QVERIFY(w);
        QStringList titles;
        // As in Entries, the object name comes from the menu and the caption from the action that
        // opens it.
        for (QAction* a : w->menuBar()->actions()) titles << a->menu()->objectName() + QStringLiteral("|") + a->text();
        QCOMPARE(titles,
                 L({"Masin1|&Masin", "Redigeeri|&Redigeeri", "ORidadega|&Operatsioonid", "TootaTestil|&Tööta Testil",
                    "TTestideHulgaga1|Testide &Hulk", "Valikud|&Valikud", "Abi|&Abi"}));
        QCOMPARE(Entries(w->Masin1),
                 L({"Uus|&Uus Masin|Ctrl+U", "-", "Ava|&Ava|Ctrl+O", "Taasava>|&Taasava", "-",
                    "Salvesta1|&Salvesta|Ctrl+S", "SalvestaKui|Salvesta &Kui|", "-", "Valjumine|&Väljumine|"}));
        QCOMPARE(Entries(w->Redigeeri), L({"Thista1|Tühista|Ctrl+Z", "Taasta1|Taasta|Ctrl+Y", "-",
                                           "Loika|&Lõika Lahtrid|Ctrl+X", "Kopeeri|&Kopeeri Lahtrid|Ctrl+C",
                                           "Paigalda|&Paigalda Lahtrid|Ctrl+V", "Kustuta|&Kustuta Lahtrid|Ctrl+Del"}));
        QCOMPARE(Entries(w->ORidadega),
                 L({"Lisarida|Lisa Rida|Alt+Ins", "Lisanrida|&Lisa N Rida|", "-", "Eemaldarida|Eemalda Rida|Alt+Del",
                    "Eemaldanrida|&Eemalda N Rida|", "-", "KustutaPoolikudKasud1|Kustuta Poolikud Käsud|", "-",
                    "MinnaReale|Minna Reale|Ctrl+Space", "-", "Olekudiagramm|Olekudiagramm|Ctrl+D"}));
        QCOMPARE(Entries(w->TootaTestil),
                 L({"TestiSisestamine|Testi Sisestamine|F3", "-", "TOlekuni|Tööta &Seisundini|F4",
                    "TKasuni|Tööta &Käsuni|F5", "TLindiMuut|Tööta Lindi &Muutmiseni|F6", "-",
                    "SammEdasi|Samm Testil &Edasi|F7", "SammTagasi|Samm Testil &Tagasi|F8", "-",
                    "TPimesi|Tööta Testil &Pimesi|F9", "-", "AlustaToodAlguses|&Alusta Tööd Algusest|F10", "-",
                    "VrskendaSituatsiooni1|&Värskenda Situatsiooni|F11", "-", "SammudeLogi|Sammude &Logi|Ctrl+L",
                    "AegruumiDiagramm|Aegruumi &Diagramm|Ctrl+T"}));
        QCOMPARE(w->TootaTestil->defaultAction(), w->Runs().TPimesi);
        QCOMPARE(Entries(w->TTestideHulgaga1),
                 L({"OperatsioonidTH1|&Operatsioonid T.H.|F12", "-", "UusTestideHulk1|&Uus Testide Hulk|", "-",
                    "AvaTestideHulk1|&Ava|", "TaasavaTestideHUlk1>|&Taasava", "-", "SalvestaTestideHulk1|&Salvesta|",
                    "SalvestaKui1|Salvesta Kui|", "-", "LisaAktiivneTestTH1|Lisa Aktiivne Test T. H.|Ctrl+F12"}));
        QCOMPARE(
            Entries(w->Valikud),
            L({"MasinaParameetrid|&Masina Omadused|", "-", "Omadustesalvestamine1|&Parameetrite salvestamine|",
               "baksalvestamine1|Masinate bak - &Salvestamine|", "-", "Kirjastiil|&Kirjastiil|",
               "AktiivseLahtriVarv1|&Täidetava Käsu taustavärv|", "MrgitudTKtaustavrv1|&Märgitud T. K. taustavärv|",
               "igeVastusetaustavrv1|Õige Vastuse taustavärv|"}));
        QCOMPARE(Entries(w->Abi), L({"Kasutusjuhend|&Kasutusjuhend|F1", "MOTM|&Mis on Vivuriz Orado|", "-",
                                     "Programmist|&Sellest Programmist Siin|"}));
        // No Lindar.ini was written here, so these are the defaults: backups on, saving of
        // settings off. OptionsWrittenAtTheEndComeBackAtTheNextStart relies on both, since its
        // trigger() calls flip the items rather than set them.
        QVERIFY(w->Files().baksalvestamine1->isChecked());
        QVERIFY(!w->Options().Omadustesalvestamine1->isChecked());
        QCOMPARE(Entries(w->Views().PopupMenu1),
                 L({"NKiirNuppud|Kiirnupud|", "NOodatavValjund|Õige Vastus|", "NLindiLiigutamine|Lindi Liigutamine|",
                    "NSituatsioon|Situatsioon|", "NMasinaKirjeldus|Masina Kirjeldus|",
                    "NAjamomendiLiugur|Ajamomendi Liugur|", "-", "NitaKikki1|Näita Kõiki|", "VarjaKikk1|Varja Kõik|"}));
    }

    void SpeedButtonsStandInOrderWithTheirHintsAndFollowTheirItems() {
        auto w = Start();
        QVERIFY(w);
        QStringList row;
        // children() gives the buttons and dividers in the order they were added to the panel, so
        // the test fixes that order and not their x positions. Children that are neither a tool
        // button nor a frame, such as a layout, are passed over.
        for (QObject* child : w->Panel1->children()) {
            if (auto* b = qobject_cast<QToolButton*>(child)) {
                // "SpeedButton" is 11 characters long, so mid(11) leaves the number:
                // "SpeedButton19" gives "19". The text is read from the "hint" property because a
                // button can have a hint and yet an empty tooltip, as button 18 does.
                row << b->objectName().mid(11) + QStringLiteral(" ") + b->property("hint").toString();
            } else if (qobject_cast<QFrame*>(child)) {
                row << QStringLiteral("|");
            }
        }
        QCOMPARE(row, L({"1 Uus Masin (Ctrl+U)",
                         "2 Ava Masin (Ctrl+O)",
                         "3 Salvesta Masin (Ctrl+S)",
                         "|",
                         "19 Tühista (Ctrl+Z)",
                         "20 Taasta (Ctrl+Y)",
                         "|",
                         "10 Lõika tabelis valitud osa valja (Ctrl+X)",
                         "11 Kopeeri tabelis valitud osa (Ctrl+C)",
                         "12 Sisesta osatabel kursori kohale (Ctrl+V)",
                         "13 Kustuta tabelis valitud osa (Ctrl+Del)",
                         "|",
                         "14 Lisa kursori kohale rida (Alt+Ins)",
                         "15 Eemalda tabelist kursoriga rida (Alt+Del)",
                         "|",
                         "4 Testi Sisestamine (F3)",
                         "|",
                         "5 Alusta Tööd Algusest (F10)",
                         "6 Samm Testil Tagasi (F8)",
                         "7 Samm Testil Edasi (F7)",
                         "8 Tööta Testil Pimesi (F9)",
                         "|",
                         "16 Situatsiooni Värskendamine (F11)",
                         "|",
                         "17 Lisa peaaknas asuv test Testide Hulka (Ctrl+F12)",
                         "18 Operatsioonid Testide Hulgaga (F12)",
                         "|",
                         "21 Olekudiagramm (Ctrl+D)",
                         "|",
                         "9 Kasutusjuhend (F1)"}));
        QCOMPARE(w->SpeedButton[18]->toolTip(), QString());
        QCOMPARE(w->SpeedButton[1]->toolTip(), QStringLiteral("Uus Masin (Ctrl+U)"));
        QCOMPARE(w->SpeedButton[1]->size(), QSize(23, 22));
        // Refreshing the situation is enabled only while the situation is stale.
        QVERIFY(!w->SpeedButton[16]->isEnabled());
        // The item is enabled by hand, in place of a situation gone stale, to show that the button
        // follows its item. One click must then trigger the item exactly once; a count of 2 would
        // mean that the button was connected twice.
        int runs = 0;
        connect(w->Runs().VrskendaSituatsiooni1, &QAction::triggered, [&] { ++runs; });
        w->Runs().VrskendaSituatsiooni1->setEnabled(true);
        QVERIFY(w->SpeedButton[16]->isEnabled());
        QTest::mouseClick(w->SpeedButton[16], Qt::LeftButton);
        QCOMPARE(runs, 1);
    }

    void StatusBarHasSixPanelsTheLastTakingTheRest() {
        auto w = Start();
        QVERIFY(w);
        const QFontMetrics m(w->statusBar()->font());
        w->resize(1200, 600);
        // The expected width is that of the widest text the panel is planned for, in the status
        // bar's own font, plus 8 pixels. QTRY_COMPARE keeps trying because the layout may be
        // applied some time after resize() returns.
        QTRY_COMPARE(w->StatusBar1->Panel[1]->width(), m.horizontalAdvance(QStringLiteral(" 999 Täidetud Rida ")) + 8);
        QCOMPARE(w->StatusBar1->Panel[3]->width(), m.horizontalAdvance(QStringLiteral(" 99999 Poolikut käsku ")) + 8);
        // Leaves at most 700 pixels for panels 0 to 4 together. If panel 0 starts at x = 2, for
        // example, the last panel has to be wider than 498.
        QTRY_VERIFY(w->StatusBar1->Panel[5]->width() > 1200 - w->StatusBar1->Panel[0]->x() - 700);
        w->StatusBar1->ShowMessage(Cp("Uus Masin!"));
        QVERIFY(w->StatusBar1->Panel[5]->text().startsWith(QStringLiteral(" ")));
        QVERIFY(w->StatusBar1->Panel[5]->text().endsWith(QStringLiteral(" Uus Masin!")));
        // At the designed size the longest status messages are whole, the counts keep at least their numbers
        // (their words come back in the tooltip); in a narrow window the panels still stand side by side.
        const char* longest[] = {"Masin töötab pea jõudmiseni kohani 999999.", "Masin ei saa tööga sammu tagasi minna.",
                                 "Töötadakse käsuni (q999,'-')."};
        for (const char* message : longest) {
            w->StatusBar1->ShowMessage(Cp(message));
            // The order of the widths matters: 592 comes last, so the checks after this loop see
            // the window at its designed size and not at 300.
            for (const int width : {300, 592}) {
                w->resize(width, 423);
                QTRY_COMPARE(w->width(), width);
                // The window's own width can be right before the status bar has been laid out
                // again, so the event loop gets a little more time.
                QTest::qWait(20);
                for (std::size_t i = 0; i + 1 < w->StatusBar1->Panel.size(); ++i) {
                    // QRect::right() is the last pixel inside the rectangle, so touching panels
                    // pass: one at x = 0 with width 50 has right() 49, and its neighbour may start
                    // at 50.
                    QVERIFY2(w->StatusBar1->Panel[i]->geometry().right() < w->StatusBar1->Panel[i + 1]->x(),
                             qPrintable(QStringLiteral("%1 at width %2").arg(i + 1).arg(width)));
                }
            }
            const QLabel& shown = *w->StatusBar1->Panel[5];
            QVERIFY2(shown.contentsRect().width() >= m.horizontalAdvance(shown.text()), message);
            QVERIFY(shown.geometry().right() < 592);
            for (std::size_t i = 0; i < 4; ++i) {
                const QString text = w->StatusBar1->Panel[i]->text();
                // The texts begin with a space, so field 0 is empty and field 1 is the number: "
                // 999 Täidetud Rida " gives " 999". That much has to fit even when the words are
                // cut off.
                QVERIFY(w->StatusBar1->Panel[i]->contentsRect().width() >=
                        m.horizontalAdvance(text.section(QLatin1Char(' '), 0, 1)));
                if (w->StatusBar1->Panel[i]->contentsRect().width() < m.horizontalAdvance(text))
                    QCOMPARE(w->StatusBar1->Panel[i]->toolTip(), text);
            }
        }
        // A short message leaves the counts whole.
        w->StatusBar1->ShowMessage(Cp("Uus Masin!"));
        QTest::qWait(20);
        for (std::size_t i = 0; i < 4; ++i) {
            QVERIFY(w->StatusBar1->Panel[i]->contentsRect().width() >=
                    m.horizontalAdvance(w->StatusBar1->Panel[i]->text()));
        }
    }

    void StartsWithANewMachineAndItsSituation() {
        auto w = Start();
        QVERIFY(w);
        // An untitled machine gets a number after "nr.", which the test leaves open by comparing
        // just the beginning of the title.
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Vivuriz Orado - Ilma nimeta nr.")));
        QCOMPARE(w->Document().Masin().TaskType, 0);
        QCOMPARE(w->Panel2->Edit3->text(), QStringLiteral("q1"));
        QCOMPARE(w->Panel2->Edit4->toolTip(), QStringLiteral("Ajamoment (max 500000)"));
        QVERIFY(w->Konfiguratsioon1->ReadOnly() && w->Konfiguratsioon2->ReadOnly());
        // A one-way tape with the head near cell 0 shows cell 0 as the second cell.
        QCOMPARE(w->Konfiguratsioon2->FirstCell(), -1);
        // Of the cells in view, -1 is the one to the left of cell 0, hence one covered cell. Edit1
        // below shows the same leftmost cell as text.
        QCOMPARE(w->Konfiguratsioon2->OffTapeCells(), 1);
        QCOMPARE(w->Panel2->Edit1->text(), QStringLiteral("-1"));
        // A start without a settings file must not bring up a message, neither from the font check
        // nor because the file is absent.
        QVERIFY(platform->messages.messages.empty());
    }

    void BandTogglesRememberWhereTheBandStood() {
        auto w = Start();
        QVERIFY(w);
        QCOMPARE(w->FBands->Order(), std::string("012345"));
        w->Views().NOodatavValjund->trigger();  // hide the right answer: it stood at place 2
        QCOMPARE(w->FBands->Order(), std::string("02345"));
        QVERIFY(!w->Views().NOodatavValjund->isChecked());
        QCOMPARE(BandsShown(*w), QStringLiteral("02345"));
        w->FBands->ApplyOrder("23045");  // the speed buttons dragged below the running tape
        w->Views().NOodatavValjund->trigger();
        // The remembered place is a position counted from 1, not a neighbour. Band 1 left place 2,
        // so it goes back between the first and second of "23045", giving "213045", although band
        // 0 used to stand before it.
        QCOMPARE(w->FBands->Order(), std::string("213045"));

        w->Views().VarjaKikk1->trigger();
        QCOMPARE(w->FBands->Order(), std::string("3"));
        QCOMPARE(BandsShown(*w), QStringLiteral("3"));
        for (QAction* a : {w->Views().NKiirNuppud, w->Views().NOodatavValjund, w->Views().NLindiLiigutamine,
                           w->Views().NSituatsioon, w->Views().NMasinaKirjeldus}) {
            QVERIFY(!a->isChecked());
        }
        w->Views().NSituatsioon->trigger();  // never hidden by its item: goes to the front
        QCOMPARE(w->FBands->Order(), std::string("43"));
        w->Views().NMasinaKirjeldus->trigger();
        QCOMPARE(w->FBands->Order(), std::string("543"));
        w->Views().NSituatsioon->trigger();  // hidden from place 2
        w->Views().NMasinaKirjeldus->trigger();
        w->Views().NMasinaKirjeldus->trigger();  // hidden from place 1 and shown there again
        QCOMPARE(w->FBands->Order(), std::string("53"));
        // Band 4 was hidden from place 2 of "543". The order has since gone from "53" to "3" and
        // back to "53", but the place is kept, so 4 comes in between 5 and 3.
        w->Views().NSituatsioon->trigger();
        QCOMPARE(w->FBands->Order(), std::string("543"));
        w->Views().NitaKikki1->trigger();
        // Showing everything also puts the bands back in digit order; the earlier "543" isn't kept
        // as a beginning. Band 6, absent from the starting order, is now included.
        QCOMPARE(w->FBands->Order(), std::string("0123456"));
        QVERIFY(w->Views().NOodatavValjund->isChecked());
        QVERIFY(w->Views().NAjamomendiLiugur->isChecked());
        QCOMPARE(BandsShown(*w), QStringLiteral("0123456"));
        // Bands stack from the top of the bar in order, and the bar is as high as its rows.
        int y = 0;
        for (int d = 0; d < 7; ++d) {
            QWidget* band = w->FBands->Band(d);
            // Each row is the band's height plus RowGap, with half of the gap above the band. y
            // holds the top of the current row, and after the loop the sum of all seven rows,
            // which is the height expected of the bar.
            QCOMPARE(band->y(), y + TControlBar::RowGap / 2);
            QCOMPARE(band->width(), w->ControlBar1->width() - TControlBar::GrabberWidth);
            y += band->height() + TControlBar::RowGap;
        }
        QCOMPARE(w->ControlBar1->height(), y);
        // A band hidden last in the order comes back at the end when the order has become shorter.
        w->Views().NMasinaKirjeldus->trigger();
        w->Views().NKiirNuppud->trigger();
        w->Views().NMasinaKirjeldus->trigger();
        // From "0123456", band 5 is hidden from place 6 and band 0 from place 1, which leaves
        // "12346". Place 6 now comes just after the last of five bands, so 5 is put at the end:
        // "123465".
        QCOMPARE(w->FBands->Order(), std::string("123465"));
    }

    void DraggingTheSpeedButtonsDownReordersStepByStep() {
        auto w = Start();
        QVERIFY(w);
        QWidget* bar = w->ControlBar1;
        // Turns a band's position back into the top of its row, as bands sit half a gap below it.
        const auto rowTop = [&](int digit) { return w->FBands->Band(digit)->y() - TControlBar::RowGap / 2; };
        const int grab = 5;  // the press lands 5 pixels into the speed-button row
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(4, grab));
        QCOMPARE(w->FBands->Dragged(), '0');
        QStringList orders;
        // Has to be read before the drag. While band 0 passes 1, 2 and 3, the rows above band 4
        // keep their total height, so this value stays right until 0 changes places with 4 itself.
        const int bottom = rowTop(4);  // the situation panel's row top, before anything moves
        // Moves one pixel at a time so that no intermediate order is skipped. At the last step the
        // dragged row's top, which is y minus grab, lies 2 pixels past the old top of band 4's
        // row: far enough to pass 4 but not 5.
        for (int y = grab; y <= bottom + grab + 2; ++y) {
            QMouseEvent move(QEvent::MouseMove, QPointF(4, y), bar->mapToGlobal(QPointF(4, y)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            // sendEvent delivers the move before it returns, so the order can be read straight
            // away. The event reports the left button as held, which is what makes it part of a
            // drag.
            QCoreApplication::sendEvent(bar, &move);
            const QString order = QString::fromStdString(w->FBands->Order());
            if (orders.isEmpty() || orders.last() != order) orders << order;
        }
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(4, bottom + grab + 2));
        // The first entry is the order before the first exchange. Band 0 then goes down one place
        // at a time; a jump over two bands would leave one of these strings out.
        QCOMPARE(orders, L({"012345", "102345", "120345", "123045", "123405"}));
        QCOMPARE(w->FBands->Dragged(), '-');
        QCOMPARE(BandsShown(*w), QStringLiteral("012345"));
    }

    void SettingsOrderOfTheRunningTapeAloneUnchecksEveryBandItem() {
        // Bands that the saved order doesn't name start hidden, and their menu items have to agree
        // with that.
        dir->Write("Lindar.ini", SettingsWith("Järjekord = \"3\""));
        auto w = Start();
        QVERIFY(w);
        QCOMPARE(BandsShown(*w), QStringLiteral("3"));
        for (QAction* a : {w->Views().NKiirNuppud, w->Views().NOodatavValjund, w->Views().NLindiLiigutamine,
                           w->Views().NSituatsioon, w->Views().NMasinaKirjeldus}) {
            QVERIFY(!a->isChecked());
        }
        QVERIFY(w->Options().Omadustesalvestamine1->isChecked());  // a file was found
    }

    void OptionsWrittenAtTheEndComeBackAtTheNextStart() {
        // Declared outside the block because the window must be destroyed at the block's end,
        // which is when the settings file is written, while the snapshot is still needed for
        // comparison with the second run.
        TSeaded first;
        {
            auto w = Start();
            QVERIFY(w);
            w->Options().Omadustesalvestamine1->trigger();  // saving on
            w->Files().baksalvestamine1->trigger();         // backups off
            w->Views().NLindiLiigutamine->trigger();
            w->Files().FMachineList->Add("/tmp/üks.lnd");
            w->Files().FMachineList->Add("/tmp/kaks.lnd");
            w->TestSets().FTestSetList->Add("/tmp/t.tes");
            w->Options().FGridFont.setPointSize(14);
            w->Options().FGridFont.setBold(false);
            // These defaults are reached through free functions and not through the window, yet
            // CurrentSettings() gathers them together with the window's own state.
            AppValues().DefaultTaskType = 4;
            AppValues().DefaultLetters = "sVPL";
            SetDefaultTimeLimit(777);
            ColourTable()[3] = 0x123456;
            w->resize(700, 500);
            first = w->CurrentSettings();
        }
        QVERIFY(ReadWholeFile(dir->File("Lindar.ini")));
        auto w = Start();
        QVERIFY(w);
        const TSeaded second = w->CurrentSettings();
        QCOMPARE(second.BandOrder, std::string("01345"));
        QVERIFY(!w->Views().NLindiLiigutamine->isChecked());
        QCOMPARE(second.Colours, first.Colours);
        QCOMPARE(second.DefaultTaskType, 4);
        QCOMPARE(w->Document().Masin().TaskType, 4);  // the new machine is of the default task type
        QCOMPARE(second.DefaultLetters, std::string("sVPL"));
        QCOMPARE(second.DefaultTimeLimit, 777);
        QCOMPARE(second.FontName, first.FontName);
        QCOMPARE(second.FontSize, 14);
        QCOMPARE(second.FontStyle, TFontStyle::Regular);
        QCOMPARE(second.RecentMachines.Paths(), first.RecentMachines.Paths());
        QCOMPARE(second.RecentTestSets.Paths(), first.RecentTestSets.Paths());
        // The newest path comes first: "kaks" was added after "üks" and so takes entry 0. The test
        // creates neither file, so entries are restored without the files having to exist.
        QCOMPARE(w->Files().FMachineList->Entry(0)->text(), QStringLiteral("&0 /tmp/kaks.lnd"));
        // Two paths fill entries 0 and 1. The next entry exists with a filler caption but stays
        // hidden until a path needs it.
        QVERIFY(!w->Files().FMachineList->Entry(2)->isVisible());
        QCOMPARE(w->Files().FMachineList->Entry(2)->text(), QStringLiteral("&2 Viga"));
        QCOMPARE(QSize(second.Width, second.Height), QSize(700, 500));
        QVERIFY(second.SaveSettings);
        QVERIFY(!second.Backup);

        // Saving turned off: the end removes the file and the next start has the option off.
        w->Options().Omadustesalvestamine1->trigger();
        // The old window must be gone before the next Start(). With "w = Start()" alone, the new
        // window would be built first and would still find the file that the old one removes when
        // it is destroyed.
        w.reset();
        QVERIFY(!ReadWholeFile(dir->File("Lindar.ini")));
        w = Start();
        QVERIFY(!w->Options().Omadustesalvestamine1->isChecked());
        // With the file removed, the earlier choice of no backups is forgotten too, and the
        // default returns.
        QVERIFY(w->Files().baksalvestamine1->isChecked());
    }

    void ClickingARecentEntryTakesItOutAndOpensIt() {
        auto w = Start();
        QVERIFY(w);
        std::string opened;
        // Replaces the real open action with one that records the path, so the entry's removal can
        // be tested without a machine file.
        w->Files().FMachineList->OnOpen = [&](QAction&, const std::string& path) { opened = path; };
        w->Files().FMachineList->Add("/m/a&b.lnd");
        w->Files().FMachineList->Add("/m/c.lnd");
        // A single "&" in a Qt menu caption marks the shortcut letter, so one in a path is doubled
        // for display. The path handed to OnOpen below has to be the plain one.
        QCOMPARE(w->Files().FMachineList->Entry(1)->text(), QStringLiteral("&1 /m/a&&b.lnd"));
        w->Files().FMachineList->Entry(1)->trigger();
        QCOMPARE(opened, std::string("/m/a&b.lnd"));
        QCOMPARE(w->Files().FMachineList->Count(), 1);
    }

    void CloseQueryAsksAboutAModifiedMachine() {
        auto w = Start();
        QVERIFY(w);
        w->Document().Masin().SetCellText(1, 1, -1, "1 q1 R");
        QVERIFY(w->Document().Masin().IsModified());
        // The answer must be scripted before close(), since the question is asked inside that
        // call. Cancel keeps the window open, so the same one can be closed again further down.
        platform->messages.Script(MessageAnswer::Cancel);
        QVERIFY(!w->close());
        QCOMPARE(platform->messages.TextsUtf8(), std::vector<std::string>{"Kas soovite masina salvestada?"});
        QCOMPARE(platform->messages.messages[0].buttons, MessageButtons::YesNoCancel);

        // Yes on an untitled machine: the save dialog names the file, the backup step runs first and keeps the
        // file that was there.
        const std::string path = dir->Write("m.lnd", "old");
        dialogs->fileAnswers.push_back(path);
        platform->messages.Script(MessageAnswer::Yes);
        QVERIFY(w->close());
        // The backup takes the file's name with the extension changed to .bak, and holds what was
        // there before the save.
        QCOMPARE(ReadWholeFile(dir->File("m.bak")), std::optional<std::string>("old"));
        QVERIFY(ReadWholeFile(path) != std::optional<std::string>("old"));
        // The window can still be queried after close() has succeeded, because closing merely
        // hides it; w owns it until the test ends.
        QCOMPARE(w->Files().FMachineList->Get(0), path);  // the machine's file goes to the recent list
    }

    void CloseQueryKeepsTheWindowWhenSavingFails() {
        auto w = Start();
        QVERIFY(w);
        w->Document().Masin().SetCellText(1, 1, -1, "1 q1 R");
        // The folder doesn't exist, so the save fails after the user has answered Yes. The close
        // query must then report false, or the edits would be lost with the window.
        dialogs->fileAnswers.push_back(dir->File("no/such/folder/m.lnd"));
        platform->messages.Script(MessageAnswer::Yes);
        QVERIFY(!w->close());
        QCOMPARE(platform->messages.messages.size(), std::size_t(2));  // the question and the save's own error
        platform->messages.Script(MessageAnswer::No);
        QVERIFY(w->close());
    }

    void CloseQueryAsksAboutAModifiedTestSet() {
        auto w = Start();
        QVERIFY(w);
        // A set with a file of its own, modified since it was saved.
        const std::string path = dir->File("a.tes");
        TTooTestidel& set = w->Document().NewTestSet();
        // Saving first gives the set a file name, so the later Yes can write straight to it; that
        // is why no file dialog answer is supplied in this test.
        QVERIFY(set.SaveToFile(path));
        const std::string before = ReadWholeFile(path).value_or("");
        set.InsertTest(1, UnaryTest(2, 3));
        QVERIFY(set.IsModified());
        platform->messages.Script(MessageAnswer::Cancel);
        QVERIFY(!w->close());
        platform->messages.Script(MessageAnswer::Yes);
        QVERIFY(w->close());
        QVERIFY(ReadWholeFile(path).value_or("") != before);
        // One question for each of the two close attempts. The machine is unmodified, so it adds
        // no question of its own.
        QCOMPARE(platform->messages.TextsUtf8(), (std::vector<std::string>{"Kas soovite testide hulga salvestada?",
                                                                           "Kas soovite testide hulga salvestada?"}));
        QCOMPARE(w->TestSets().FTestSetList->Get(0), path);
    }

    void StartsWithTheMachineNamedOnTheCommandLine() {
        auto machine = TMasin::CreateNew(4, "-,01ab", "qLCR", Cp("Kõrvalmasin"));
        const std::string path = dir->File("k.lnd");
        QVERIFY(machine->SaveToFile(path));
        // The settings name the same file that is passed as the argument, so the empty recent list
        // checked below shows that opening took it out.
        dir->Write("Lindar.ini", SettingsWith("KirjaSuurus = \"12\"") + "TuringiMasinaNimi = \"" + path + "\"\r\n");
        auto w = Start({PathToQ(path)});
        QVERIFY(w);
        QCOMPARE(w->Document().Masin().FileName, path);
        QCOMPARE(w->Edit6->text(), QStringLiteral("Kõrvalmasin"));
        QCOMPARE(w->Files().FMachineList->Count(), 0);  // the opened file is no longer a recent one
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Vivuriz Orado - ")));
        QCOMPARE(w->Konfiguratsioon2->OffTapeCells(), 0);  // task type 4 has a two-way tape
    }

    void SavedPlacementIsUsedAndMaximizedOpensMaximized() {
        dir->Write("Lindar.ini",
                   SettingsWith("Left = \"30\"") + Cp("Top = \"40\"\r\nWidth = \"640\"\r\nHeight = \"480\"\r\n"));
        {
            auto w = Start();
            QVERIFY(w);
            // pos() includes the window frame and size() doesn't, so the saved Left and Top place
            // the frame while Width and Height give the inner area.
            QCOMPARE(w->pos(), QPoint(30, 40));
            QCOMPARE(w->size(), QSize(640, 480));
        }
        // The first window has to be destroyed before this write. It found a settings file, so
        // saving is on, and its shutdown would otherwise overwrite the text written here.
        dir->Write("Lindar.ini", SettingsWith("WindowState = \"Maximized\""));
        auto w = Start();
        QVERIFY(w);
        // windowState() is a set of flags, so the maximized bit is tested by itself instead of
        // comparing the whole value.
        QVERIFY(w->windowState() & Qt::WindowMaximized);
    }
};

// Supplies main() with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(AknaKontrollTest)
#include "AknaKontroll_test.moc"
