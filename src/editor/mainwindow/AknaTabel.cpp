// The main window's views of the machine: the command grid (painting, the length limit, the comment-column
// fit), the caption, the description field, the status bar and the commit-all step.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/ControlBar.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/EditHandler.h"
#include "editor/mainwindow/FileHandler.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/OptionsHandler.h"
#include "editor/mainwindow/RunHandler.h"
#include "editor/mainwindow/SituationPanel.h"
#include "editor/mainwindow/StatusLine.h"
#include "editor/mainwindow/Tabel.h"
#include "editor/platform/BgrColour.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/IntEdit.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"

namespace lindar {
namespace {

// Shows the document's machine in the grid, the caption, the description field and the status bar,
// and brings typed text back to the document. LoadMachineIntoWindow sets up everything for a new
// machine, while ShowMachineAgain and RefreshTable renew less. CommitAllEdits goes the other way,
// finishing the grid cell, the number fields and the description. FRememberedVersion links the
// refreshes: RefreshStatusBar compares the table's version with it to see whether the shown
// situation is out of date. The font and width methods depend on order, since cell sizes come from
// FGraafika after it has the font.
struct TTableTexts {
    std::string needsRefresh = Cp("Situatsioon vajab värskendamist!");
    std::string newMachine = Cp("Uus Masin!");
};
const TTableTexts& Texts() {
    // Built once, at the first call, so the conversion does not run during program start.
    static const TTableTexts texts;
    return texts;
}

}  // namespace

void TAken::LoadMachineIntoWindow() {
    const TMasin& m = FDocument->Masin();
    StatusBar1->ShowMessage(Texts().newMachine);
    // Taken over before RefreshStatusBar below, so that a new machine does not count as an edited
    // table there. Negative versions are not remembered.
    if (m.TableVersion >= 0) FRememberedVersion = m.TableVersion;
    // One header column, one column per symbol and the comment column: 3 symbols give 5 columns,
    // with the comments in column 4.
    DrawGrid1->SetColCount(m.SymbolCount() + 2);
    SetCaption();
    ShowDescription();
    Konfiguratsioon1->SetAllowedChars(m.BlankAlphabet);
    Konfiguratsioon2->SetAllowedChars(m.BlankAlphabet);
    // substr(0, 1) gives an empty prefix when Letters is empty; it does not throw.
    FIntEdits[2]->SetPrefix(m.Letters.substr(0, 1));
    ApplyFontToBands();
    RefreshSituationView();
    RefreshStatusBar();
    ApplyGridFont();
    DrawGrid1->viewport()->update();
}

// Leaves the column count, the allowed characters and the fonts as they are, unlike
// LoadMachineIntoWindow.
void TAken::ShowMachineAgain() {
    DrawGrid1->viewport()->update();
    ShowDescription();
    FIntEdits[2]->SetPrefix(FDocument->Masin().Letters.substr(0, 1));
    ShowSituation();
    RefreshStatusBar();
    FitCommentColumn();
}

void TAken::SetCaption() {
    // The untitled name is model text; a file's name is part of a native path.
    const TMasin& m = FDocument->Masin();
    const std::string name = m.DisplayName();
    setWindowTitle(FDocument->TitlePrefix() + (m.FileName.empty() ? ToQ(name) : PathToQ(name)));
}

void TAken::ShowDescription() {
    Edit6->setText(ToQ(FDocument->Masin().Description));
    // From its start: a line edit leaves its caret, and so its view, at the end of a new text.
    Edit6->setCursorPosition(0);
}

void TAken::CommitAllEdits() {
    // Nothing can be pending before the first machine is shown.
    if (!FDocument->HasMachine() || FRuns->CommitOpenTestDialog()) return;
    FTabel->FinishEditing();
    for (auto& field : FIntEdits) field->Accept();
    Edit6Exit();
}

void TAken::Edit6Exit() {
    if (!FDocument->HasMachine()) return;
    // Cut after the conversion, so the capacity counts the model's characters and not Qt's.
    FDocument->SetDescription(CutTo(FromQ(Edit6->text()), kDescriptionCapacity));
}

void TAken::RefreshStatusBar() {
    if (!FDocument->HasMachine()) return;
    const TMasin& m = FDocument->Masin();
    std::array<QLabel*, 6>& panel = StatusBar1->Panel;
    panel[0]->setText(QStringLiteral(" %1 Rida").arg(m.LastUsedRow));
    panel[1]->setText(QStringLiteral(" %1 Täidetud Rida").arg(m.FilledRowCount));
    panel[2]->setText(QStringLiteral(" %1 Käsku").arg(m.CommandCount));
    panel[3]->setText(QStringLiteral(" %1 Poolikut Käsku").arg(m.HalfFilledCount));
    // Needs both a table version other than the remembered one and a run past moment 0: version 6
    // against 5 at moment 12 is stale, at moment 0 it is not. The comparison has to precede the
    // update of FRememberedVersion below.
    const bool stale = m.TableVersion != FRememberedVersion && FDocument->Situatsioon().TimeMoment() != 0;
    FRuns->VrskendaSituatsiooni1->setEnabled(stale);
    if (stale) StatusBar1->ShowMessage(Texts().needsRefresh);
    if (m.TableVersion >= 0) FRememberedVersion = m.TableVersion;
    // Changing these actions also updates their speed buttons, which follow the changed signal,
    // and decides how the key filter treats their shortcuts.
    FFiles->Salvesta1->setEnabled(m.IsModified());
    FEdits->Thista1->setEnabled(m.CanUndo());
    FEdits->Taasta1->setEnabled(m.CanRedo());
    panel[4]->setText(m.IsModified() ? QStringLiteral(" Muudetud") : QString());
}

void TAken::RefreshTable() {
    DrawGrid1->viewport()->update();
    RefreshStatusBar();
    FitCommentColumn();
}

void TAken::FitCommentColumn() {
    const TMasin& m = FDocument->Masin();
    const int n = m.SymbolCount();
    // While the grid's columns do not yet match the machine, column n + 1 would not be the comment
    // column.
    if (DrawGrid1->ColCount() != n + 2) return;
    const int w = FGraafika.CellWidth();
    const int W = DrawGrid1->ClientWidth();
    const int w0 = DrawGrid1->ColWidth(0), w1 = DrawGrid1->ColWidth(1);
    const int a = w * m.MaxCommentLength + 4;
    int c = w0 + 2;
    for (int col = 1; col <= n; ++col) c += DrawGrid1->ColWidth(col) + 1;
    int width;
    // With room for everything, the comment column takes what is left of the view, which is at
    // least the longest comment.
    if (W >= a + c) {
        width = W - c;
    } else {
        // Scrolled fully to the right, the comment column and whole symbol columns fill the view exactly.
        const int step = w1 + 1;
        // With W 500, w0 60, w1 76 and a 300, 138 pixels remain and step is 77, so rest is 61 and
        // the width 361; beside the header that leaves 77, one whole symbol column. Adding step
        // before the second % keeps rest from being negative when the comment is wider than the
        // view. The symbol columns are taken to be as wide as column 1.
        const int rest = ((W - a - w0 - 2) % step + step) % step;
        const int d = a + rest;
        width = w0 + 2 + d <= W ? d : W - w0 - 2;
    }
    // A view narrower than the header column would otherwise give a width of zero or less.
    DrawGrid1->SetColWidth(n + 1, std::max(width, 1));
}

void TAken::ApplyFontToBands() {
    const QFont& font = FOptions->FGridFont;
    // First, because the pictures and cell sizes below are taken from FGraafika; Relayout comes
    // last, when the new heights are set.
    FGraafika.SetFont(font);
    for (QLineEdit* field : {Panel2->Edit1, Panel2->Edit2, Panel2->Edit3, Panel2->Edit4, Panel2->Edit5, Edit6}) {
        field->setFont(font);
    }
    Konfiguratsioon1->SetFont(font);
    Konfiguratsioon2->SetFont(font);
    Panel2->DrawPictures(FGraafika);
    Panel2->LayoutCells(FGraafika.CellWidth(), FGraafika.CellHeight());
    Edit6->setFixedHeight(Edit6->sizeHint().height());
    FBands->Relayout();
}

void TAken::ApplyGridFont() {
    ApplyFontToBands();
    DrawGrid1->setFont(FOptions->FGridFont);
    const int w = FGraafika.CellWidth(), h = FGraafika.CellHeight();
    DrawGrid1->SetAllRowHeights(h + 4);
    DrawGrid1->SetColWidth(0, 7 * w + 4);
    // Stops before the comment column, whose width FitCommentColumn works out from the widths set
    // here. A cell width of 8 gives 60 for the header column and 76 for a symbol column.
    for (int col = 1; col + 1 < DrawGrid1->ColCount(); ++col) DrawGrid1->SetColWidth(col, 9 * w + 4);
    FitCommentColumn();
    ShowSituation();
}

void TAken::DrawGrid1DrawCell(int col, int row, QPainter& painter, const QRect& rect, const TGridDrawState& state) {
    const QPalette& pal = DrawGrid1->palette();
    const bool loaded = FDocument->HasMachine();
    const int s = loaded ? FDocument->Situatsioon().State() : 0;
    const int c = loaded ? FDocument->Situatsioon().SymbolAtHead() : 0;
    QColor text = pal.color(QPalette::Text), back = pal.color(QPalette::Base);
    bool ordinary = false;
    // State 0 marks no row, so the grid's top row is not taken for the active one, nor is any row
    // while no machine is loaded.
    if (row == s && s != 0) {
        if (col == 0) {
            // The header of the active row is drawn inverted.
            text = pal.color(QPalette::Button);
            back = pal.color(QPalette::ButtonText);
        } else if (col == c) {
            text = state.Selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
            back = FromBgr(state.Selected ? ColourTable()[2] : ColourTable()[1]);
        } else {
            ordinary = true;
        }
    } else if (state.Fixed) {
        text = pal.color(QPalette::ButtonText);
        back = pal.color(QPalette::Button);
    } else {
        ordinary = true;
    }
    // The header cells and the cell under the head keep their own colours when selected.
    if (ordinary && state.Selected) {
        text = pal.color(QPalette::HighlightedText);
        back = pal.color(QPalette::Highlight);
    }
    painter.fillRect(rect, back);
    if (!loaded) return;
    painter.setPen(text);
    painter.setFont(DrawGrid1->font());
    const QFontMetrics metrics(DrawGrid1->font());
    // drawText takes the baseline as its y, so the ascent is added to the top margin of 2.
    painter.drawText(rect.left() + 2, rect.top() + 2 + metrics.ascent(), ToQ(FDocument->Masin().CommandText(col, row)));
}

void TAken::DrawGrid1RowMoved(int from, int to) {
    // Finished before the move, while the cell's row number still means the row it was typed in.
    FTabel->FinishEditing();
    FDocument->EditTable([&](TMasin& m) { m.MoveRow(from, to, kNewRecord); });
}

void TAken::DrawGrid1MouseMove(int x, int y) {
    const int w = FGraafika.CellWidth(), h = FGraafika.CellHeight();
    // Over a row header rows can be dragged.
    DrawGrid1->viewport()->setCursor(x <= 7 * w + 4 && y > h + 4 ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

// True means that the key is to be swallowed, which TShortCutFilter does. FTabel is tested because
// it is null until CreateHandlers has run.
bool TAken::FormShortCut(const QKeyEvent& key) {
    if (!FTabel || !FDocument->HasMachine() || !IsLengthLimitedKey(key)) return false;
    const int length = FTabel->PendingLength();
    if (length < 0) return false;
    const bool comment = FTabel->EditCol() > FDocument->Masin().SymbolCount();
    // The key is refused once the limit is reached: a command of 8 characters takes one more, one
    // of 9 does not; a comment may grow to 100.
    return comment ? length >= 100 : length >= 9;
}

}  // namespace lindar
