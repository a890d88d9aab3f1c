// The main window's views of the situation: the tape views, their scroll bar, the situation panel's fields and
// the result dialog.
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "editor/execution/Tulemus.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/RunHandler.h"
#include "editor/mainwindow/RunViewHandler.h"
#include "editor/mainwindow/SituationPanel.h"
#include "editor/platform/BgrColour.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/IntEdit.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"

namespace lindar {
namespace {

constexpr std::int32_t kFirstShownCell = -999999;
constexpr std::int32_t kLastShownCell = 9999999;

}  // namespace

TTulemusDialoog& TAken::TulemusDialoog() {
    if (!FTulemusDialoog) FTulemusDialoog = new TTulemusDialoog(this);
    return *FTulemusDialoog;
}

// ---- Field and view commands ----

void TAken::Edit1Change() { ScrollTo(FIntEdits[0]->Value()); }

void TAken::Edit2Change() { FRuns->RunToHeadPlace(static_cast<std::int32_t>(FIntEdits[1]->Value())); }

void TAken::Edit3Change() { FRuns->RunToState(static_cast<std::int32_t>(FIntEdits[2]->Value())); }

void TAken::Edit4Change() { FRuns->RunToTimeMoment(static_cast<std::int32_t>(FIntEdits[3]->Value())); }

void TAken::Konfiguratsioon2Click() { FRuns->RunToHeadPlace(Konfiguratsioon2->PointedCell()); }

void TAken::Konfiguratsioon1Click() {
    const TSituatsioon& s = FDocument->Situatsioon();
    ScrollTo(std::int64_t{s.LeftmostCell()} + s.Test().AnswerHead - Konfiguratsioon1->PointedCell());
}

void TAken::ShowSituation() {
    if (!FDocument->HasMachine()) return;
    ScrollTapeViews(FDocument->Situatsioon().LeftmostCell());
    SyncScrollBar();
}

// ---- The situation view ----

void TAken::RefreshSituationView() {
    TSituatsioon& s = FDocument->Situatsioon();
    Panel2->Edit4->setToolTip(QStringLiteral("Ajamoment (max %1)").arg(s.Test().TimeLimit));
    const int v = Konfiguratsioon2->VisibleCells();
    s.SetVisibleCells(v);
    FIntEdits[1]->SetValue(s.HeadPlace());
    Konfiguratsioon1->SetHeadCell(s.Test().AnswerHead);
    Konfiguratsioon2->SetHeadCell(s.HeadPlace());
    FIntEdits[2]->SetValue(s.State());
    FIntEdits[3]->SetValue(s.TimeMoment());

    // Keep the head in view: a view that shows it (not at an edge) stays; near cell 0 of a one-way tape cell 0
    // comes second; otherwise the head is centred.
    const std::int64_t p = s.HeadPlace(), l = s.LeftmostCell();
    if (l < p && p < l + v - 1) {
        ScrollTapeViews(s.LeftmostCell());
    } else if (OneWayTape[static_cast<std::size_t>(FDocument->Masin().TaskType)] != 0 && p >= 0 && p < v - 2) {
        ScrollTapeViews(-1);
    } else {
        ScrollTapeViews(s.HeadPlace() - v / 2);
    }
    SyncScrollBar();

    if (s.State() != 0) {
        const int col = s.SymbolAtHead() != 0 ? s.SymbolAtHead() : DrawGrid1->Col();
        DrawGrid1->FocusCell(col, s.State());
    }
    DrawGrid1->viewport()->update();

    QLineEdit* reason = Panel2->Edit5;
    reason->setVisible(!s.StopReason().empty());
    if (s.StopReason().empty()) return;
    QPalette colours = reason->palette();
    colours.setColor(QPalette::Base, FromBgr(VerdictColour(s.VerdictKind())));
    reason->setPalette(colours);
    reason->setText(ToQ(s.StopReason()));
    reason->setCursorPosition(0);
    // A hint breaks its lines at LF.
    reason->setToolTip(TulemusDialoog().FillFromSituation(s).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    if (!FRunViews->Browsing()) TulemusDialoog().exec();
}

void TAken::ScrollTapeViews(std::int32_t a) {
    TSituatsioon& s = FDocument->Situatsioon();
    const int v = Konfiguratsioon2->VisibleCells();
    s.SetVisibleCells(v);
    a = std::max(a, kFirstShownCell);
    if (std::int64_t{a} + v - 1 > kLastShownCell) a = kLastShownCell + 1 - v;
    s.SetLeftmostCell(a);
    FIntEdits[0]->SetValue(a);
    const int c = OneWayTape[static_cast<std::size_t>(FDocument->Masin().TaskType)] != 0
                      ? static_cast<int>(std::clamp<std::int64_t>(-std::int64_t{a}, 0, v))
                      : 0;
    for (TKonfiguratsioon* view : {Konfiguratsioon1, Konfiguratsioon2}) {
        view->SetFirstCell(a);
        view->SetOffTapeCells(c);
    }
    Konfiguratsioon1->SetText(s.AnswerTapeText().substr(static_cast<std::size_t>(c)));
    Konfiguratsioon2->SetText(s.RunningTapeText().substr(static_cast<std::size_t>(c)));
    // A line edit keeps its caret at the end of a new text and may scroll it; the views show cells from the first.
    for (TKonfiguratsioon* view : {Konfiguratsioon1, Konfiguratsioon2}) view->TapeEdit()->setCursorPosition(0);
}

void TAken::ScrollTo(std::int64_t a) {
    ScrollTapeViews(static_cast<std::int32_t>(std::clamp<std::int64_t>(a, kFirstShownCell, kLastShownCell)));
    SyncScrollBar();
}

void TAken::SyncScrollBar() {
    TSituatsioon& s = FDocument->Situatsioon();
    const int v = std::max(1, s.VisibleCells());
    // The bar's value is the leftmost visible cell, so its last value leaves a page of v cells up to ScrollMax.
    const int minimum = s.ScrollMin();
    const int maximum = std::max(minimum, s.ScrollMax() - v + 1);
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setPageStep(v);
    ScrollBar1->setRange(minimum, maximum);
    ScrollBar1->setValue(s.LeftmostCell());
    ScrollBar1->setSliderPosition(s.LeftmostCell());
}

void TAken::ScrollBar1Scroll(int action) {
    const std::int64_t position = ScrollBar1->value();  // the value before the action
    const int page = std::max(1, FDocument->Situatsioon().VisibleCells() - 1);
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub: ScrollTo(position - 1); break;
        case QAbstractSlider::SliderSingleStepAdd: ScrollTo(position + 1); break;
        case QAbstractSlider::SliderPageStepSub: ScrollTo(position - page); break;
        case QAbstractSlider::SliderPageStepAdd: ScrollTo(position + page); break;
        case QAbstractSlider::SliderMove:
            // The views follow a dragged thumb; the range is set again when it is released. A move without
            // the thumb held (the mouse wheel) is over at once.
            ScrollTapeViews(ScrollBar1->sliderPosition());
            if (!ScrollBar1->isSliderDown()) SyncScrollBar();
            break;
        default: break;
    }
    // The bar ends where the views are, whatever the action proposed.
    ScrollBar1->setSliderPosition(FDocument->Situatsioon().LeftmostCell());
}

}  // namespace lindar
