// Workers' calls into the main thread are served by the Qt event loop, also inside a modal dialog.
#include "editor/platform/QtMainThread.h"

#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "core/platform/MainThread.h"
#include "core/platform/Thread.h"

using namespace lindar;

namespace {

// A worker that sends the same call to the main thread `count` times. It does nothing until
// Resume().
class Caller : public Thread {
public:
    Caller(int count, std::function<void()> call) : FCount(count), FCall(std::move(call)) {}
    // Resume() lets a worker that was never started run to its end, so that WaitFor() can return.
    // The wait belongs here because Execute() uses FCount and FCall, which are destroyed right
    // after this body.
    ~Caller() override {
        Terminate();
        Resume();
        WaitFor();
    }

protected:
    void Execute() override {
        for (int i = 0; i < FCount; ++i) Synchronize(FCall);
    }

private:
    const int FCount;
    std::function<void()> FCall;
};

}  // namespace

class QtMainThreadTest : public QObject {
    Q_OBJECT
private slots:
    void ServedInsideAModalDialog() {
        QtMainThreadService service;
        QDialog dialog;
        int served = 0;
        Caller caller(3, [&] {
            QVERIFY(MainThread().IsMainThread());
            if (++served == 3) dialog.accept();
        });
        // Started from the dialog's own event loop, so the calls have to be served while the
        // dialog is modal.
        QTimer::singleShot(0, &dialog, [&] { caller.Resume(); });
        QTimer::singleShot(20000, &dialog, &QDialog::reject);  // a broken service must not hang the test
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(served, 3);
        caller.WaitFor();
    }

    void ServedByTheApplicationLoopFromSeveralWorkers() {
        QtMainThreadService service;
        QEventLoop loop;
        int served = 0;
        auto call = [&] {
            // A plain int is enough, since the calls of both workers run on the main thread: 2
            // workers with 100 calls each make 200.
            if (++served == 200) loop.quit();
        };
        Caller a(100, call), b(100, call);
        a.Resume();
        b.Resume();
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        QCOMPARE(served, 200);
    }
};

QTEST_MAIN(QtMainThreadTest)
#include "QtMainThread_test.moc"
