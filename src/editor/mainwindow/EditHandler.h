// The editing commands of the command grid: undo, redo, cut, copy, paste and delete a block, insert and
// remove rows, remove half-filled commands and go to a row.
#pragma once

#include "editor/mainwindow/CommandHandler.h"

namespace lindar {

class TDrawGrid;
class TFormLKNRida;
class TFormMinnaReale;
class TTabel;

class TEditHandler : public TCommandHandler {
public:
    // Works on the grid's selection and cursor; `table` is the grid's controller (its pending edit is
    // committed before a row command).
    TEditHandler(QWidget& window, TMachineDocument& document, TStatusLine& status, TDrawGrid& grid, TTabel& table);

    QAction *Thista1,                                                                             // undo (Ctrl+Z)
        *Taasta1,                                                                                 // redo (Ctrl+Y)
        *Loika, *Kopeeri, *Paigalda, *Kustuta,                                                    // block commands
        *Lisarida, *Lisanrida, *Eemaldarida, *Eemaldanrida, *KustutaPoolikudKasud1, *MinnaReale;  // row commands

    // The go-to-row and N-rows dialogs, made on first use and kept for the whole run.
    TFormMinnaReale& FormMinnaReale();
    TFormLKNRida& FormLKNRida();

private:
    void Thista1Click();
    void Taasta1Click();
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

    TDrawGrid& FGrid;
    TTabel& FTabel;
    TFormMinnaReale* FFormMinnaReale = nullptr;
    TFormLKNRida* FFormLKNRida = nullptr;
};

}  // namespace lindar
