// The about box, opened from the help menu: its caption, size, icon and lines, each fully in sight, and
// its one button, which closes it as Esc does.
#include "editor/mainwindow/About.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "Version.h"
#include "core/machine/Masin.h"
#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/MachineDocument.h"
#include "editor/mainwindow/OptionsHandler.h"
#include "testsupport/WindowTestFixture.h"

using namespace lindar;

namespace {

// The labels that carry text, from top to bottom.
QList<QLabel*> TextLines(QWidget& box) {
    QList<QLabel*> lines;
    for (QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) lines << label;
    }
    std::sort(lines.begin(), lines.end(),
              [&](QLabel* a, QLabel* b) { return a->mapTo(&box, QPoint()).y() < b->mapTo(&box, QPoint()).y(); });
    return lines;
}

// Where a key typed into the box goes.
QWidget* KeyTarget(QWidget& box) { return box.focusWidget() ? box.focusWidget() : &box; }

// The widget's rectangle in the box's coordinates.
QRect InBox(QWidget& box, QWidget* widget) { return QRect(widget->mapTo(&box, QPoint()), widget->size()); }

}  // namespace

class AboutTest : public QObject, public TWindowTestDoubles {
    Q_OBJECT

    std::unique_ptr<TAken> w;

    // Runs the help menu's about command; `script` runs while the box is shown and must close it. A box
    // the script leaves open fails the test and is closed after a while so that it cannot hang.
    void WhileAboutShown(const std::function<void(TAboutDialog&)>& script) {
        bool ran = false;
        bool closed = false;
        QTimer::singleShot(0, w.get(), [&] {
            TAboutDialog& box = w->Options().AboutDialog();
            QTimer::singleShot(5000, &box, [&box] { box.reject(); });
            QVERIFY(box.isVisible());
            ran = true;
            script(box);
            closed = !box.isVisible();  // by the script itself, not by the timer
        });
        w->Options().Programmist->trigger();
        QVERIFY(ran);
        QVERIFY(closed);
    }

private slots:
    void init() {
        StartDoubles();
        w = std::make_unique<TAken>(TAkenOptions{{}, dir->Path() + "/"});
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup() {
        w.reset();
        StopDoubles();
    }

    void ShowsTheProgramsIconAndLinesInFullSight() {
        WhileAboutShown([](TAboutDialog& box) {
            QCOMPARE(box.windowTitle(), QStringLiteral("Antud programmist"));
            QCOMPARE(box.size(), QSize(322, 167));
            QCOMPARE(box.minimumSize(), box.maximumSize());
            const QRect whole = box.rect();

            const QList<QLabel*> lines = TextLines(box);
            QCOMPARE(lines.size(), 4);
            QCOMPARE(lines[0]->text(), QStringLiteral("Vivuriz oradoate redaktor ja interpretaator"));
            QCOMPARE(lines[2]->text(), QStringLiteral("Versioon " LINDAR_VERSION));
            for (QLabel* line : lines) {
                QVERIFY2(line->alignment() & Qt::AlignHCenter, qPrintable(line->text()));
                QVERIFY2(line->width() >= line->sizeHint().width(), qPrintable(line->text()));
                QVERIFY2(whole.contains(InBox(box, line)), qPrintable(line->text()));
            }

            const auto pictures = box.findChildren<QLabel*>();
            const auto icon =
                std::find_if(pictures.begin(), pictures.end(), [](QLabel* label) { return !label->pixmap().isNull(); });
            QVERIFY(icon != pictures.end());
            QCOMPARE((*icon)->pixmap().size(), QSize(32, 32));
            // Top left, above the first line.
            QVERIFY(InBox(box, *icon).right() < whole.center().x());
            QVERIFY(InBox(box, *icon).bottom() < InBox(box, lines[0]).top());

            const auto buttons = box.findChildren<QPushButton*>();
            QCOMPARE(buttons.size(), 1);
            QCOMPARE(buttons[0], box.CloseButton);
            QCOMPARE(box.CloseButton->text(), QStringLiteral("Sulge Aken"));
            QVERIFY(box.CloseButton->isDefault());
            QVERIFY(whole.contains(InBox(box, box.CloseButton)));
            QVERIFY(InBox(box, lines.last()).bottom() < InBox(box, box.CloseButton).top());
            box.CloseButton->click();
        });
    }

    // The command commits a cell being typed first; Enter on the default button and Esc close the box.
    void EnterAndEscClose() {
        TDrawGrid& grid = *w->DrawGrid1;
        grid.setFocus();
        grid.FocusCell(1, 1);
        QTest::keyClicks(&grid, QStringLiteral("1"));
        QVERIFY(grid.EditorMode());
        QTest::keyClicks(grid.Editor(), QStringLiteral("q0C"));
        WhileAboutShown([](TAboutDialog& box) { QTest::keyClick(KeyTarget(box), Qt::Key_Escape); });
        QCOMPARE(w->Document().Masin().CommandText(1, 1), std::string(" 1 q0  C"));
        WhileAboutShown([](TAboutDialog& box) { QTest::keyClick(KeyTarget(box), Qt::Key_Return); });
        QVERIFY(platform->messages.messages.empty());
    }
};

QTEST_MAIN(AboutTest)
#include "About_test.moc"
