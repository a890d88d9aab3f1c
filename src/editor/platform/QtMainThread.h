// Serves the workers' calls into the main thread from the Qt event loop, also inside modal dialogs.
#pragma once

#include <QObject>
#include <atomic>

namespace lindar {

// Create one on the main thread after the application object and keep it until the workers have
// ended. While it lives, every call a worker queues posts a queued invocation to it, and the Qt
// event loop in force (the application's or a modal dialog's) runs the queued calls.
class QtMainThreadService : public QObject {
    Q_OBJECT
public:
    explicit QtMainThreadService(QObject* parent = nullptr);
    ~QtMainThreadService() override;

private:
    void Post();
    void Serve();

    std::atomic<bool> FPosted{false};  // one invocation in flight is enough: it serves every queued call
};

}  // namespace lindar
