// The band bar's context menu of the main window.
#include "editor/mainwindow/ViewHandler.h"

#include <QMenu>
#include <algorithm>

#include "editor/mainwindow/ControlBar.h"
#include "editor/mainwindow/MachineDocument.h"

namespace lindar {

// Keeps the context menu and the bands in step through the band order string. A single toggle adds
// or removes one digit in the bar's current order, while ApplyBandOrder sets a whole order and
// derives the check marks from it. FBandPlaces lets a band that was hidden by its item return to
// about its old place.
TViewHandler::TViewHandler(QWidget& window, TMachineDocument& document, TStatusLine& status, TMyControlBar& bands)
    : TCommandHandler(window, document, status), FBands(bands) {
    PopupMenu1 = new QMenu(&window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NKiirNuppud = BandItem("NKiirNuppud", 0, QStringLiteral("Kiirnupud"));
    NOodatavValjund = BandItem("NOodatavValjund", 1, QStringLiteral("Õige Vastus"));
    NLindiLiigutamine = BandItem("NLindiLiigutamine", 2, QStringLiteral("Lindi Liigutamine"));
    // Tag 3 is passed over: the running tape gets no item, so it cannot be switched off here.
    NSituatsioon = BandItem("NSituatsioon", 4, QStringLiteral("Situatsioon"));
    NMasinaKirjeldus = BandItem("NMasinaKirjeldus", 5, QStringLiteral("Masina Kirjeldus"));
    NAjamomendiLiugur = BandItem("NAjamomendiLiugur", 6, QStringLiteral("Ajamomendi Liugur"));
    NAjamomendiLiugur->setChecked(false);  // the default order leaves the slider out
    PopupMenu1->addSeparator();
    NitaKikki1 = Command("NitaKikki1", QStringLiteral("Näita Kõiki"), &TViewHandler::NitaKikki1Click);
    VarjaKikk1 = Command("VarjaKikk1", QStringLiteral("Varja Kõik"), &TViewHandler::VarjaKikk1Click);
    PopupMenu1->addAction(NitaKikki1);
    PopupMenu1->addAction(VarjaKikk1);
}

QAction* TViewHandler::BandItem(const char* name, int tag, const QString& caption) {
    QAction* item = Item(name, caption);
    item->setData(tag);
    item->setCheckable(true);
    item->setChecked(true);
    // The triggered signal comes from the user's choice and not from setChecked, so ApplyBandOrder
    // can set the marks without running this handler.
    connect(item, &QAction::triggered, this, [this, item] { PopUpItemClick(item); });
    PopupMenu1->addAction(item);
    return item;
}

void TViewHandler::ApplyBandOrder(const std::string& order) {
    FBands.ApplyOrder(order);
    for (QAction* item :
         {NKiirNuppud, NOodatavValjund, NLindiLiigutamine, NSituatsioon, NMasinaKirjeldus, NAjamomendiLiugur}) {
        item->setChecked(order.find(static_cast<char>('0' + item->data().toInt())) != std::string::npos);
    }
}

void TViewHandler::PopUpItemClick(QAction* item) {
    FDocument.CommitAllEdits();
    const int tag = item->data().toInt();
    const char digit = static_cast<char>('0' + tag);
    std::string order = FBands.Order();
    // A reference, because hiding writes the place back. The tags 0 to 6 match the seven entries.
    int& place = FBandPlaces[static_cast<std::size_t>(tag)];
    if (!item->isChecked()) {  // it was checked: the band was shown
        const auto at = order.find(digit);
        if (at == std::string::npos) return;
        // Stored one higher so that 0 can mean no place yet. Hiding band 2 in "0123" finds it at
        // 2, stores 3 and leaves "013".
        place = static_cast<int>(at) + 1;
        order.erase(at, 1);
    } else if (order.find(digit) == std::string::npos) {
        // A stored 3 inserts at 2, so "013" becomes "0123" again. The order may have become
        // shorter meanwhile: with "3" the position is limited to 1, giving "32". Without a stored
        // place the band goes to the front.
        const std::size_t at = place == 0 ? 0 : std::min(static_cast<std::size_t>(place - 1), order.size());
        order.insert(at, 1, digit);
    }
    FBands.ApplyOrder(order);
}

void TViewHandler::NitaKikki1Click() {
    FDocument.CommitAllEdits();
    ApplyBandOrder("0123456");
}

void TViewHandler::VarjaKikk1Click() {
    FDocument.CommitAllEdits();
    // Leaves FBandPlaces alone, so bands switched on again one by one use the places stored by
    // earlier single toggles.
    ApplyBandOrder("3");
}

}  // namespace lindar
