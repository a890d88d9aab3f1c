// The main window's command grid: painting, in-place editing, the length limit, the comment-column fit, the
// status bar, the description field, the commit-all step and the table editing commands.
#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/platform/BgrColour.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/LKNRida.h"
#include "editor/mainwindow/SituationPanel.h"
#include "editor/mainwindow/Tabel.h"
#include "editor/mainwindow/UnitMinnaReale.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/IntEdit.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

struct TTableTexts {
    std::string needsRefresh = Cp("Situatsioon vajab värskendamist!");
    std::string undone = Cp("Tühistati viimane muudatus!");
    std::string redone = Cp("Taastati viimane muudatus!");
};
const TTableTexts& Texts() {
    static const TTableTexts texts;
    return texts;
}

// Passes every key of the main window to FormShortCut before Qt delivers it or matches a shortcut with it.
class TShortCutFilter : public QObject {
public:
    TShortCutFilter(TAken& window, QObject* owner) : QObject(owner), FWindow(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &FWindow) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!FWindow.FormShortCut(*key)) return false;
        // Accepting the override keeps the key from working as a shortcut; the press itself is dropped.
        key->accept();
        return true;
    }

private:
    TAken& FWindow;
};

}  // namespace

void TAken::TTabelDeleter::operator()(TTabel* tabel) const { delete tabel; }

TFormMinnaReale& TAken::FormMinnaReale() {
    if (!FFormMinnaReale) FFormMinnaReale = new TFormMinnaReale(this);
    return *FFormMinnaReale;
}

TFormLKNRida& TAken::FormLKNRida() {
    if (!FFormLKNRida) FFormLKNRida = new TFormLKNRida(this);
    return *FFormLKNRida;
}

void TAken::AttachGrid() {
    DrawGrid1->OnDrawCell = [this](int c, int r, QPainter& p, const QRect& rect, TGridDrawState s) {
        DrawGrid1DrawCell(c, r, p, rect, s);
    };
    DrawGrid1->OnGetEditText = [this](int c, int r) { return DrawGrid1GetEditText(c, r); };
    DrawGrid1->OnSetEditText = [this](int c, int r, const QString& t) { DrawGrid1SetEditText(c, r, t); };
    DrawGrid1->OnRowMoved = [this](int from, int to) { DrawGrid1RowMoved(from, to); };
    DrawGrid1->OnMouseMove = [this](int x, int y) { DrawGrid1MouseMove(x, y); };
    DrawGrid1->OnResize = [this] {
        if (FMasin) FitCommentColumn();
    };
    DrawGrid1->SetRowCount(1000);
    DrawGrid1->SetOption(TGridOption::RowMoving, true);
    FTabel.reset(new TTabel(*DrawGrid1));
    FTabel->Copy = [this] { KopeeriClick(); };
    FTabel->Delete = [this] { KustutaClick(); };
    FTabel->Paste = [this] { PaigaldaClick(); };
    FTabel->Undo = [this] { Thista1Click(); };
    qApp->installEventFilter(new TShortCutFilter(*this, &FGridSection));

    connect(Edit6, &QLineEdit::editingFinished, &FGridSection, [this] { Edit6Exit(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, &FGridSection, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationInactive || state == Qt::ApplicationActive) ApplicationEvents1Deactivate();
    });
    Hooks.commitAllEdits = [this] { ApplicationEvents1Deactivate(); };

    const auto command = [this](QAction* item, void (TAken::*handler)()) {
        ConnectCommand(item, handler, &FGridSection);
    };
    command(Thista1, &TAken::Thista1Click);
    command(Taasta1, &TAken::Taasta1Click);
    command(Loika, &TAken::LoikaClick);
    command(Kopeeri, &TAken::KopeeriClick);
    command(Paigalda, &TAken::PaigaldaClick);
    command(Kustuta, &TAken::KustutaClick);
    command(Lisarida, &TAken::LisaridaClick);
    command(Lisanrida, &TAken::LisanridaClick);
    command(Eemaldarida, &TAken::EemaldaridaClick);
    command(Eemaldanrida, &TAken::EemaldanridaClick);
    command(KustutaPoolikudKasud1, &TAken::KustutaPoolikudKasud1Click);
    command(MinnaReale, &TAken::MinnaRealeClick);
    command(Uus, &TAken::UusClick);
    command(Ava, &TAken::AvaClick);
    command(Salvesta1, &TAken::Salvesta1Click);
    command(SalvestaKui, &TAken::SalvestaKuiClick);
    command(Valjumine, &TAken::ValjumineClick);
    command(MasinaParameetrid, &TAken::MasinaParameetridClick);
    command(Kirjastiil, &TAken::KirjastiilClick);
    command(AktiivseLahtriVarv1, &TAken::AktiivseLahtriVarv1Click);
    command(MrgitudTKtaustavrv1, &TAken::MrgitudTKtaustavrv1Click);
    command(igeVastusetaustavrv1, &TAken::igeVastusetaustavrv1Click);
    command(Kasutusjuhend, &TAken::KasutusjuhendClick);
    command(MOTM, &TAken::MOTMClick);
    command(Programmist, &TAken::ProgrammistClick);
    AttachMachineFileHooks();
}

void TAken::DrawGrid1DrawCell(int col, int row, QPainter& painter, const QRect& rect, const TGridDrawState& state) {
    const QPalette& pal = DrawGrid1->palette();
    const int s = FSituatsioon ? FSituatsioon->State() : 0;
    const int c = FSituatsioon ? FSituatsioon->SymbolAtHead() : 0;
    QColor text = pal.color(QPalette::Text), back = pal.color(QPalette::Base);
    bool ordinary = false;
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
    if (ordinary && state.Selected) {
        text = pal.color(QPalette::HighlightedText);
        back = pal.color(QPalette::Highlight);
    }
    painter.fillRect(rect, back);
    if (!FMasin) return;
    painter.setPen(text);
    painter.setFont(DrawGrid1->font());
    const QFontMetrics metrics(DrawGrid1->font());
    painter.drawText(rect.left() + 2, rect.top() + 2 + metrics.ascent(), ToQ(FMasin->CommandText(col, row)));
}

QString TAken::DrawGrid1GetEditText(int col, int row) { return ToQ(FMasin->CommandText(col, row)); }

void TAken::DrawGrid1SetEditText(int col, int row, const QString& text) {
    FMasin->SetCellText(col, row, kNewRecord, FromQ(text));
    RefreshTable();
}

void TAken::DrawGrid1RowMoved(int from, int to) {
    FTabel->FinishEditing();
    FMasin->MoveRow(from, to, kNewRecord);
    DrawGrid1->viewport()->update();
    RefreshStatusBar();
}

void TAken::DrawGrid1MouseMove(int x, int y) {
    const int w = FGraafika.CellWidth(), h = FGraafika.CellHeight();
    // Over a row header rows can be dragged.
    DrawGrid1->viewport()->setCursor(x <= 7 * w + 4 && y > h + 4 ? Qt::SizeVerCursor : Qt::ArrowCursor);
}

bool TAken::FormShortCut(const QKeyEvent& key) {
    if (!FTabel || !FMasin || !IsLengthLimitedKey(key)) return false;
    const int length = FTabel->PendingLength();
    if (length < 0) return false;
    const bool comment = FTabel->EditCol() > FMasin->SymbolCount();
    return comment ? length >= 100 : length >= 9;
}

void TAken::Edit6Exit() {
    if (!FMasin) return;
    FMasin->SetDescription(CutTo(FromQ(Edit6->text()), kDescriptionCapacity));
    ShowDescription();
    RefreshStatusBar();
}

void TAken::ApplicationEvents1Deactivate() {
    if (CommitOpenTestDialog && CommitOpenTestDialog()) return;
    if (FTabel) FTabel->FinishEditing();
    for (auto& field : FIntEdits) {
        if (field) field->Accept();
    }
    Edit6Exit();
}

void TAken::RefreshStatusBar() {
    if (!FMasin) return;
    const TMasin& m = *FMasin;
    StatusPanel[0]->setText(QStringLiteral(" %1 Rida").arg(m.LastUsedRow));
    StatusPanel[1]->setText(QStringLiteral(" %1 Täidetud Rida").arg(m.FilledRowCount));
    StatusPanel[2]->setText(QStringLiteral(" %1 Käsku").arg(m.CommandCount));
    StatusPanel[3]->setText(QStringLiteral(" %1 Poolikut Käsku").arg(m.HalfFilledCount));
    const bool stale = m.TableVersion != FRememberedVersion && FSituatsioon && FSituatsioon->TimeMoment() != 0;
    VrskendaSituatsiooni1->setEnabled(stale);
    if (stale) ShowStatusMessage(Texts().needsRefresh);
    if (m.TableVersion >= 0) FRememberedVersion = m.TableVersion;
    Salvesta1->setEnabled(m.IsModified());
    Thista1->setEnabled(m.CanUndo());
    Taasta1->setEnabled(m.CanRedo());
    StatusPanel[4]->setText(m.IsModified() ? QStringLiteral(" Muudetud") : QString());
}

void TAken::FitCommentColumn() {
    if (!FMasin) return;
    const int n = FMasin->SymbolCount();
    if (DrawGrid1->ColCount() != n + 2) return;
    const int w = FGraafika.CellWidth();
    const int W = DrawGrid1->ClientWidth();
    const int w0 = DrawGrid1->ColWidth(0), w1 = DrawGrid1->ColWidth(1);
    const int a = w * FMasin->MaxCommentLength + 4;
    int c = w0 + 2;
    for (int col = 1; col <= n; ++col) c += DrawGrid1->ColWidth(col) + 1;
    int width;
    if (W >= a + c) {
        width = W - c;
    } else {
        // Scrolled fully to the right, the comment column and whole symbol columns fill the view exactly.
        const int step = w1 + 1;
        const int rest = ((W - a - w0 - 2) % step + step) % step;
        const int d = a + rest;
        width = w0 + 2 + d <= W ? d : W - w0 - 2;
    }
    DrawGrid1->SetColWidth(n + 1, std::max(width, 1));
}

void TAken::ApplyGridFont() {
    ApplyFontToBands();
    DrawGrid1->setFont(FGridFont);
    const int w = FGraafika.CellWidth(), h = FGraafika.CellHeight();
    DrawGrid1->SetAllRowHeights(h + 4);
    DrawGrid1->SetColWidth(0, 7 * w + 4);
    for (int col = 1; col + 1 < DrawGrid1->ColCount(); ++col) DrawGrid1->SetColWidth(col, 9 * w + 4);
    FitCommentColumn();
    ShowSituation();
}

void TAken::RefreshTable() {
    DrawGrid1->viewport()->update();
    RefreshStatusBar();
    FitCommentColumn();
}

// ---- Editing commands ----

void TAken::Thista1Click() {
    ApplicationEvents1Deactivate();
    FMasin->Undo();
    ShowHistoryStep(Texts().undone);
}

void TAken::Taasta1Click() {
    ApplicationEvents1Deactivate();
    FMasin->Redo();
    ShowHistoryStep(Texts().redone);
}

void TAken::ShowHistoryStep(const std::string& status) {
    DrawGrid1->viewport()->update();
    ShowDescription();
    FIntEdits[2]->SetPrefix(FMasin->Letters.substr(0, 1));
    ShowSituation();
    RefreshStatusBar();
    FitCommentColumn();
    ShowStatusMessage(status);
}

void TAken::LoikaClick() {
    ApplicationEvents1Deactivate();
    const TGridRect sel = DrawGrid1->Selection();
    FMasin->CutBlock(sel.Left, sel.Top, sel.Bottom, sel.Right);
    RefreshTable();
}

void TAken::KopeeriClick() {
    ApplicationEvents1Deactivate();
    const TGridRect sel = DrawGrid1->Selection();
    FMasin->CopyBlock(sel.Left, sel.Top, sel.Bottom, sel.Right);
}

void TAken::PaigaldaClick() {
    ApplicationEvents1Deactivate();
    FMasin->PasteFromClipboard(DrawGrid1->Col(), DrawGrid1->Row());
    RefreshTable();
}

void TAken::KustutaClick() {
    ApplicationEvents1Deactivate();
    const TGridRect sel = DrawGrid1->Selection();
    FMasin->DeleteBlock(sel.Left, sel.Top, sel.Bottom, sel.Right);
    RefreshTable();
}

void TAken::LisaridaClick() { ChangeRows(true, false); }

void TAken::LisanridaClick() { ChangeRows(true, true); }

void TAken::EemaldaridaClick() { ChangeRows(false, false); }

void TAken::EemaldanridaClick() { ChangeRows(false, true); }

void TAken::ChangeRows(bool insert, bool askCount) {
    FTabel->FinishEditing();
    const TFormLKNRida::Mode mode = insert ? TFormLKNRida::Mode::Insert : TFormLKNRida::Mode::Remove;
    const int count = askCount ? FormLKNRida().Execute(mode, DrawGrid1->Row()) : 1;
    if (count != 0) {
        if (insert) {
            FMasin->InsertRows(DrawGrid1->Row(), count, kNewRecord);
        } else {
            FMasin->RemoveRows(DrawGrid1->Row(), count, kNewRecord);
        }
    }
    RefreshTable();
}

void TAken::KustutaPoolikudKasud1Click() {
    FTabel->FinishEditing();
    FMasin->RemoveHalfFilled(kNewRecord);
    DrawGrid1->viewport()->update();
    RefreshStatusBar();
}

void TAken::MinnaRealeClick() {
    const int row = FormMinnaReale().Execute();
    if (row != 0) DrawGrid1->FocusCell(DrawGrid1->Col(), row);
}

}  // namespace lindar
