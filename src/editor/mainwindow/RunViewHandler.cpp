// The run views' commands and the source that gives them the document's situation.
#include "editor/mainwindow/RunViewHandler.h"

#include "core/execution/Situatsioon.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/runview/RunViewSource.h"
#include "editor/runview/SpaceTimeWindow.h"
#include "editor/runview/StepLogWindow.h"
#include "editor/runview/TimeSlider.h"

namespace lindar {

// Every signal that can change the run or the moment shown is a change for the views.
class TRunViewHandler::TDocumentSource : public TRunViewSource {
public:
    TDocumentSource(TMachineDocument& document, bool& browsing) : FDocument(document), FBrowsing(browsing) {
        // The list works because these four signals have the same type, without parameters; a
        // signal with an argument needs a connect of its own. Each is passed straight on as
        // Changed.
        for (auto signal : {&TMachineDocument::situationChanged, &TMachineDocument::tableChanged,
                            &TMachineDocument::machineChanged, &TMachineDocument::machineReplaced}) {
            connect(&document, signal, this, &TRunViewSource::Changed);
        }
    }
    // Asked from the document at each call, so the views do not keep hold of a situation that has
    // since been replaced.
    const TSituatsioon& Situation() const override { return FDocument.Situatsioon(); }
    void GoToTimeMoment(std::int32_t t) override {
        // The flag is up just while MoveSituation runs. Slots that situationChanged calls directly
        // see it as true and can tell a move made by the views from other runs; a queued slot
        // would find it false again.
        FBrowsing = true;
        FDocument.MoveSituation([t](TSituatsioon& s) { s.RunToTimeMoment(t); });
        FBrowsing = false;
    }

private:
    TMachineDocument& FDocument;
    // Refers to the handler's own flag, so the source must not be used after the handler is gone.
    bool& FBrowsing;
};

TRunViewHandler::TRunViewHandler(QWidget& window, TMachineDocument& document, TStatusLine& status)
    : TCommandHandler(window, document, status), FSource(std::make_unique<TDocumentSource>(document, FBrowsing)) {
    SammudeLogi = Command("SammudeLogi", QStringLiteral("Sammude &Logi"), &TRunViewHandler::SammudeLogiClick,
                          QKeySequence(Qt::CTRL | Qt::Key_L));
    AegruumiDiagramm = Command("AegruumiDiagramm", QStringLiteral("Aegruumi &Diagramm"),
                               &TRunViewHandler::AegruumiDiagrammClick, QKeySequence(Qt::CTRL | Qt::Key_T));
    TimeSlider = new TTimeSlider(*FSource);
}

// The views live with the window; they hold no re-run once it is gone.
TRunViewHandler::~TRunViewHandler() = default;

TStepLogWindow& TRunViewHandler::StepLogWindow() {
    // Made on first use as a child of the window, which deletes it. It reads the same source as
    // the slider and the diagram, so all three follow one situation.
    if (!FStepLog) FStepLog = new TStepLogWindow(*FSource, &FWindow);
    return *FStepLog;
}

TSpaceTimeWindow& TRunViewHandler::SpaceTimeWindow() {
    if (!FSpaceTime) FSpaceTime = new TSpaceTimeWindow(*FSource, &FWindow);
    return *FSpaceTime;
}

void TRunViewHandler::SammudeLogiClick() {
    // show() alone does not bring an already open window to the front, so it is also raised and
    // given the focus. Repeated calls return the same window.
    StepLogWindow().show();
    StepLogWindow().raise();
    StepLogWindow().activateWindow();
}

void TRunViewHandler::AegruumiDiagrammClick() {
    SpaceTimeWindow().show();
    SpaceTimeWindow().raise();
    SpaceTimeWindow().activateWindow();
}

}  // namespace lindar
