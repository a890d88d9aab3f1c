// The follower that gives a shown view of a run its private re-run and frees it when the view hides.
#include "editor/runview/RunViewSource.h"

#include <QEvent>
#include <QWidget>

namespace lindar {

TRunFollower::TRunFollower(TRunViewSource& source, QWidget& view, std::function<void(bool runChanged)> update)
    : QObject(&view), FSource(source), FView(view), FUpdate(std::move(update)) {
    connect(&source, &TRunViewSource::Changed, this, [this] { Refresh(); });
    view.installEventFilter(this);
}

void TRunFollower::Refresh(bool runChanged) {
    if (!FView.isVisible()) return;
    runChanged = FReplay.Follow(FSource.Situation()) || runChanged;
    FUpdate(runChanged);
}

bool TRunFollower::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &FView) {
        if (event->type() == QEvent::Show) Refresh(true);
        if (event->type() == QEvent::Hide) FReplay.Release();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace lindar
