// What the views of a whole run (the time-moment slider, the step log and the space-time diagram) need
// of the window they follow, and the helper that keeps such a view's private re-run while it is shown.
#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "core/trace/RunReplay.h"

class QWidget;

namespace lindar {

class TSituatsioon;

// The window's side: the situation it shows (and through it the machine and the test), a signal when
// that changed, and the command that goes to a time moment.
class TRunViewSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The situation the window shows; valid whenever the views ask.
    virtual const TSituatsioon& Situation() const = 0;
    // Runs the shown situation to time moment t by re-running it as stepping back does, and shows it, the
    // stop reason included, without opening the result dialog: a view moves through a run without being
    // held up by it.
    virtual void GoToTimeMoment(std::int32_t t) = 0;
signals:
    // The shown situation moved, or it was given another test or machine, or the machine's table changed.
    void Changed();
};

// Keeps a view in step with the source while the view is shown: on every Changed, and when the view is
// shown, calls update(runChanged) with the private re-run brought up to date (runChanged: it had to be
// reloaded). While the view is hidden it does nothing and holds no re-run.
class TRunFollower : public QObject {
    Q_OBJECT
public:
    TRunFollower(TRunViewSource& source, QWidget& view, std::function<void(bool runChanged)> update);

    TRunViewSource& Source() { return FSource; }
    TRunReplay& Replay() { return FReplay; }
    // Calls update now when the view is shown.
    void Refresh(bool runChanged = false);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TRunViewSource& FSource;
    QWidget& FView;
    std::function<void(bool)> FUpdate;
    TRunReplay FReplay;
};

}  // namespace lindar
