// The band bar's context menu: showing and hiding each band, all of them, or all but the running tape.
#pragma once

#include <array>
#include <string>

#include "editor/mainwindow/CommandHandler.h"

class QMenu;

namespace lindar {

class TMyControlBar;

// A band's digit is its tag: 0 speed buttons, 1 the right answer, 2 moving the tape, 3 the running tape (always
// shown), 4 the situation, 5 the description, 6 the time-moment slider. The band order string lists the digits
// of the shown bands.
class TViewHandler : public TCommandHandler {
public:
    TViewHandler(QWidget& window, TMachineDocument& document, TStatusLine& status, TMyControlBar& bands);

    QMenu* PopupMenu1;  // the context menu of the band bar
    QAction *NKiirNuppud, *NOodatavValjund, *NLindiLiigutamine, *NSituatsioon, *NMasinaKirjeldus,  // band toggles
        *NAjamomendiLiugur;  // band 6, the time-moment slider
    QAction *NitaKikki1,     // "Näita Kõiki": show every band
        *VarjaKikk1;         // "Varja Kõik": hide every band but the running tape

    // Shows the bands of `order` in that order and checks their items.
    void ApplyBandOrder(const std::string& order);

private:
    // Called after the item's check mark has flipped, so the band was shown when the item is now unchecked.
    void PopUpItemClick(QAction* item);
    void NitaKikki1Click();
    void VarjaKikk1Click();
    QAction* BandItem(const char* name, int tag, const QString& caption);

    TMyControlBar& FBands;
    // Where each band item's digit stood in the order string when the item last hid it (1-based, 0 none).
    std::array<int, 7> FBandPlaces{};
};

}  // namespace lindar
