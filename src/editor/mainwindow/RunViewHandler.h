// The views of a whole run in the main window: the time-moment slider band and the step log and
// space-time diagram windows, all following the document's situation.
#pragma once

#include <cstdint>
#include <memory>

#include "editor/mainwindow/CommandHandler.h"

namespace lindar {

class TSpaceTimeWindow;
class TStepLogWindow;
class TTimeSlider;

class TRunViewHandler : public TCommandHandler {
public:
    TRunViewHandler(QWidget& window, TMachineDocument& document, TStatusLine& status);
    ~TRunViewHandler() override;

    QAction *SammudeLogi,     // Ctrl+L: shows the step log window
        *AegruumiDiagramm;    // Ctrl+T: shows the space-time diagram window
    TTimeSlider* TimeSlider;  // band 6, laid out by the window's band bar

    // The windows, made on first use and kept for the whole run.
    TStepLogWindow& StepLogWindow();
    TSpaceTimeWindow& SpaceTimeWindow();

    // True while one of the views runs the situation to a time moment: the window shows the situation then
    // without the result dialog.
    bool Browsing() const { return FBrowsing; }

private:
    class TDocumentSource;
    void SammudeLogiClick();
    void AegruumiDiagrammClick();
    std::unique_ptr<TDocumentSource> FSource;
    TStepLogWindow* FStepLog = nullptr;
    TSpaceTimeWindow* FSpaceTime = nullptr;
    bool FBrowsing = false;
};

}  // namespace lindar
