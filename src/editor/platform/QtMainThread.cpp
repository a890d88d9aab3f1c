// The Qt event loop's service of calls into the main thread.
#include "editor/platform/QtMainThread.h"

#include <QMetaObject>

#include "core/platform/MainThread.h"

namespace lindar {

QtMainThreadService::QtMainThreadService(QObject* parent) : QObject(parent) {
    MainThread().SetWaker([this] { Post(); });
    // Calls queued before the service existed are served at the first turn of the event loop.
    Post();
}

QtMainThreadService::~QtMainThreadService() { MainThread().SetWaker({}); }

void QtMainThreadService::Post() {
    if (FPosted.exchange(true)) return;
    QMetaObject::invokeMethod(this, &QtMainThreadService::Serve, Qt::QueuedConnection);
}

void QtMainThreadService::Serve() {
    // Cleared before serving: a call queued while these run posts a fresh invocation.
    FPosted = false;
    MainThread().ServePending();
}

}  // namespace lindar
