// The main window's run commands, the situation panel's fields, the tape views and their scroll bar, the
// test entry command and the result dialog.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "core/execution/Situatsioon.h"
#include "editor/execution/Tulemus.h"
#include "core/machine/Masin.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/platform/BgrColour.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/SituationPanel.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/IntEdit.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"
#include "editor/testset/Test1.h"
#include "editor/testset/Test2.h"
#include "core/text/Cp1257.h"

namespace lindar {
namespace {

constexpr std::int32_t kFirstShownCell = -999999;
constexpr std::int32_t kLastShownCell = 9999999;

struct TRunTexts {
    std::string toState = Cp("Minnakse seisundisse ");
    std::string toCommand = Cp("Töötadakse käsuni (");
    std::string noCommand = Cp("Käsku on võimatu täita!!!");
    std::string toTapeChange = Cp("Masin töötab lindi muutmiseni.");
    std::string stepForward = Cp("Masin töötab sammu edasi.");
    std::string stepBack = Cp("Masin läheb tööga sammu tagasi.");
    std::string noStepBack = Cp("Masin ei saa tööga sammu tagasi minna.");
    std::string blind = Cp("Masin pannakse pimesi tööle.");
    std::string fromStart = Cp("Masin alustab tööd algusest.");
    std::string refreshed = Cp("Situatsioon on värskendatud.");
    std::string toHeadPlace = Cp("Masin töötab pea jõudmiseni kohani ");
    std::string toTimeMoment = Cp("Minnakse sisestatud ajamomendini.");
};

const TRunTexts& Texts() {
    static const TRunTexts texts;
    return texts;
}

}  // namespace

TTulemusDialoog& TAken::TulemusDialoog() {
    if (!FTulemusDialoog) FTulemusDialoog = new TTulemusDialoog(this);
    return *FTulemusDialoog;
}

TTestDialoog1& TAken::TestDialoog1() {
    if (!FTestDialoog1) FTestDialoog1 = new TTestDialoog1([this]() -> const TMasin& { return *FMasin; }, this);
    return *FTestDialoog1;
}

TTestDialoog2& TAken::TestDialoog2() {
    if (!FTestDialoog2) FTestDialoog2 = new TTestDialoog2([this]() -> const TMasin& { return *FMasin; }, this);
    return *FTestDialoog2;
}

TTestEntryDialog& TAken::TestEntryDialog() {
    if (FMasin->TaskType == 3 || FMasin->TaskType == 4) return TestDialoog2();
    return TestDialoog1();
}

void TAken::AttachRunCommands() {
    const auto command = [this](QAction* item, void (TAken::*handler)()) { ConnectCommand(item, handler, this); };
    command(TestiSisestamine, &TAken::TestiSisestamineClick);
    command(TOlekuni, &TAken::TOlekuniClick);
    command(TKasuni, &TAken::TKasuniClick);
    command(TLindiMuut, &TAken::TLindiMuutClick);
    command(SammEdasi, &TAken::SammEdasiClick);
    command(SammTagasi, &TAken::SammTagasiClick);
    command(TPimesi, &TAken::TPimesiClick);
    command(AlustaToodAlguses, &TAken::AlustaToodAlgusesClick);
    command(VrskendaSituatsiooni1, &TAken::VrskendaSituatsiooni1Click);
    VrskendaSituatsiooni1->setEnabled(false);  // until the status bar finds the situation stale

    void (TAken::*fieldCommands[])() = {&TAken::Edit1Change, &TAken::Edit2Change, &TAken::Edit3Change,
                                        &TAken::Edit4Change};
    for (std::size_t i = 0; i < FIntEdits.size(); ++i) {
        const auto handler = fieldCommands[i];
        FIntEdits[i]->OnValueChange = [this, handler](TIntEdit&) { (this->*handler)(); };
    }
    Konfiguratsioon2->OnClick = [this](TKonfiguratsioon&) { Konfiguratsioon2Click(); };
    Konfiguratsioon1->OnClick = [this](TKonfiguratsioon&) { Konfiguratsioon1Click(); };
    connect(Panel2->Image2, &TCellImage::clicked, this, [this] { RefreshSituationView(); });
    ScrollBar1->setSingleStep(1);
    connect(ScrollBar1, &QScrollBar::actionTriggered, this, [this](int action) { ScrollBar1Scroll(action); });
    connect(ScrollBar1, &QScrollBar::sliderReleased, this, [this] { SyncScrollBar(); });

    CommitOpenTestDialog = [this] {
        for (TTestEntryDialog* dialog :
             {static_cast<TTestEntryDialog*>(FTestDialoog1), static_cast<TTestEntryDialog*>(FTestDialoog2)}) {
            if (dialog && dialog->Tag == 1) {
                dialog->CommitEdits();
                return true;
            }
        }
        return false;
    };
}

// ---- Run commands ----

void TAken::TestiSisestamineClick() {
    ApplicationEvents1Deactivate();
    TTestEntryDialog& dialog = TestEntryDialog();
    dialog.FTest = FSituatsioon->Test();
    if (dialog.exec() != QDialog::Accepted) return;
    FSituatsioon->SetTest(dialog.FTest);
    RefreshSituationView();
}

void TAken::TOlekuniClick() {
    ApplicationEvents1Deactivate();
    const int r = DrawGrid1->Row();
    ShowStatusMessage(Texts().toState + FMasin->Letters.substr(0, 1) + std::to_string(r) + ".");
    FSituatsioon->RunToState(r);
    RefreshStatusBar();
    RefreshSituationView();
}

void TAken::TKasuniClick() {
    if (DrawGrid1->Col() > FMasin->SymbolCount()) {
        ShowStatusMessage(Texts().noCommand);
        return;
    }
    ApplicationEvents1Deactivate();
    const int r = DrawGrid1->Row();
    const int k = DrawGrid1->Col();
    ShowStatusMessage(Texts().toCommand + FMasin->Letters.substr(0, 1) + std::to_string(r) + ",'" +
                      FMasin->BlankAlphabet.substr(static_cast<std::size_t>(k - 1), 1) + "').");
    FSituatsioon->RunToCommand(r, k);
    RefreshStatusBar();
    RefreshSituationView();
}

void TAken::TLindiMuutClick() {
    ApplicationEvents1Deactivate();
    ShowStatusMessage(Texts().toTapeChange);
    FSituatsioon->RunToTapeChange();
    RefreshStatusBar();
    RefreshSituationView();
}

void TAken::SammEdasiClick() {
    ApplicationEvents1Deactivate();
    ShowStatusMessage(Texts().stepForward);
    FSituatsioon->RunToTimeMoment(FSituatsioon->TimeMoment() + 1);
    RefreshStatusBar();
    RefreshSituationView();
}

void TAken::SammTagasiClick() {
    if (FSituatsioon->TimeMoment() == 0) {
        ShowStatusMessage(Texts().noStepBack);
        return;
    }
    ApplicationEvents1Deactivate();
    ShowStatusMessage(Texts().stepBack);
    // Committing may have run a field's command to time moment 0.
    FSituatsioon->RunToTimeMoment(std::max(FSituatsioon->TimeMoment() - 1, 0));
    RefreshStatusBar();
    RefreshSituationView();
}

void TAken::TPimesiClick() {
    ApplicationEvents1Deactivate();
    ShowStatusMessage(Texts().blind);
    FSituatsioon->RunBlind();
    RefreshStatusBar();
    RefreshSituationView();
}

void TAken::AlustaToodAlgusesClick() {
    ApplicationEvents1Deactivate();
    ShowStatusMessage(Texts().fromStart);
    FSituatsioon->RunToTimeMoment(0);
    RefreshStatusBar();
    RefreshSituationView();
}

void TAken::VrskendaSituatsiooni1Click() {
    ApplicationEvents1Deactivate();
    ShowStatusMessage(Texts().refreshed);
    FSituatsioon->Refresh();
    RefreshStatusBar();
    RefreshSituationView();
}

// ---- Field and view commands ----

void TAken::Edit1Change() { ScrollTo(FIntEdits[0]->Value()); }

void TAken::Edit2Change() {
    const auto p = static_cast<std::int32_t>(FIntEdits[1]->Value());
    ShowStatusMessage(Texts().toHeadPlace + std::to_string(p) + ".");
    FSituatsioon->RunToHeadPlace(p);
    RefreshSituationView();
}

void TAken::Edit3Change() {
    const auto s = static_cast<std::int32_t>(FIntEdits[2]->Value());
    ShowStatusMessage(Texts().toState + FMasin->Letters.substr(0, 1) + std::to_string(s) + ".");
    FSituatsioon->RunToState(s);
    RefreshSituationView();
}

void TAken::Edit4Change() {
    ShowStatusMessage(Texts().toTimeMoment);
    FSituatsioon->RunToTimeMoment(static_cast<std::int32_t>(FIntEdits[3]->Value()));
    RefreshSituationView();
}

void TAken::Konfiguratsioon2Click() {
    const int x = Konfiguratsioon2->PointedCell();
    ShowStatusMessage(Texts().toHeadPlace + std::to_string(x) + ".");
    FSituatsioon->RunToHeadPlace(x);
    RefreshSituationView();
}

void TAken::Konfiguratsioon1Click() {
    const std::int64_t a =
        std::int64_t{FSituatsioon->LeftmostCell()} + FSituatsioon->Test().AnswerHead - Konfiguratsioon1->PointedCell();
    ScrollTo(a);
}

// ---- The situation view ----

void TAken::RefreshSituationView() {
    TSituatsioon& s = *FSituatsioon;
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
    } else if (OneWayTape[static_cast<std::size_t>(FMasin->TaskType)] != 0 && p >= 0 && p < v - 2) {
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
    colours.setColor(QPalette::Base, FromBgr(ColourTable()[static_cast<std::size_t>(s.VerdictKind()) + 3]));
    reason->setPalette(colours);
    reason->setText(ToQ(s.StopReason()));
    reason->setCursorPosition(0);
    // A hint breaks its lines at LF.
    reason->setToolTip(TulemusDialoog().FillFromSituation(s).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    TulemusDialoog().exec();
}

void TAken::ScrollTapeViews(std::int32_t a) {
    TSituatsioon& s = *FSituatsioon;
    const int v = Konfiguratsioon2->VisibleCells();
    s.SetVisibleCells(v);
    a = std::max(a, kFirstShownCell);
    if (std::int64_t{a} + v - 1 > kLastShownCell) a = kLastShownCell + 1 - v;
    s.SetLeftmostCell(a);
    FIntEdits[0]->SetValue(a);
    const int c = OneWayTape[static_cast<std::size_t>(FMasin->TaskType)] != 0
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
    TSituatsioon& s = *FSituatsioon;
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
    const int page = std::max(1, FSituatsioon->VisibleCells() - 1);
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
    ScrollBar1->setSliderPosition(FSituatsioon->LeftmostCell());
}

}  // namespace lindar
