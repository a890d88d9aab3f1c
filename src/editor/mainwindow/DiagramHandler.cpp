// Showing the diagram window and keeping it in step with the main window's document.
#include "editor/mainwindow/DiagramHandler.h"

#include <QScreen>
#include <algorithm>

#include "core/settings/Seaded.h"
#include "editor/mainwindow/DrawGrid.h"
#include "editor/mainwindow/MachineDocument.h"

namespace lindar {

TDiagramHandler::TDiagramHandler(QWidget& window, TMachineDocument& document, TStatusLine& status, TDrawGrid& grid,
                                 const QList<QAction*>& keys)
    : TCommandHandler(window, document, status), FGrid(grid) {
    Olekudiagramm = Command("Olekudiagramm", QStringLiteral("Olekudiagramm"), &TDiagramHandler::OlekudiagrammClick,
                            QKeySequence(Qt::CTRL | Qt::Key_D));
    Olekudiagramm->setCheckable(true);
    // A main window with a parent is a window of its own that stays above the main window.
    FDiagram = std::make_unique<TDiagramWindow>(*this, &window);
    FDiagram->addActions(keys);
    FDiagram->addAction(Olekudiagramm);
    connect(FDiagram.get(), &TDiagramWindow::VisibilityChanged, this, [this](bool visible) {
        if (visible) FPlaced = true;
        Olekudiagramm->setChecked(visible);
    });
    TDiagramWindow* diagram = FDiagram.get();
    for (auto signal :
         {&TMachineDocument::machineReplaced, &TMachineDocument::machineChanged, &TMachineDocument::tableChanged}) {
        connect(&document, signal, diagram, [diagram] { diagram->MachineChanged(); });
    }
    connect(&document, &TMachineDocument::situationChanged, diagram, [diagram] { diagram->SituationChanged(); });
}

TDiagramHandler::~TDiagramHandler() = default;

void TDiagramHandler::OlekudiagrammClick() {
    if (FDiagram->isVisible()) {
        FDiagram->hide();
        return;
    }
    if (!FPlaced) {
        // First shown beside the main window, on its right where the screen has room.
        const QRect main = FWindow.frameGeometry();
        const QRect screen = FWindow.screen()->availableGeometry();
        const int left =
            main.right() + FDiagram->width() < screen.right() ? main.right() + 1 : screen.right() - FDiagram->width();
        FDiagram->move(std::max(screen.left(), left), main.top());
    }
    FDiagram->show();
    FDiagram->raise();
}

void TDiagramHandler::ApplySettings(const TSeaded& settings) {
    if (settings.DiagramWidth > 0) {
        const QRect screen = FWindow.screen()->availableGeometry();
        const int width = std::min(settings.DiagramWidth, screen.width());
        const int height = std::min(settings.DiagramHeight, screen.height());
        // Kept on the screen whatever the file says.
        const int left = std::clamp(settings.DiagramLeft, screen.left(), screen.right() - width + 1);
        const int top = std::clamp(settings.DiagramTop, screen.top(), screen.bottom() - height + 1);
        FDiagram->resize(width, height);
        FDiagram->move(left, top);
        FPlaced = true;
    }
    if (settings.DiagramShown) FDiagram->show();
}

void TDiagramHandler::StoreSettings(TSeaded& settings) const {
    if (!FPlaced) return;
    settings.DiagramShown = FDiagram->isVisible();
    settings.DiagramLeft = FDiagram->pos().x();
    settings.DiagramTop = FDiagram->pos().y();
    settings.DiagramWidth = FDiagram->width();
    settings.DiagramHeight = FDiagram->height();
}

const TMasin& TDiagramHandler::Machine() const { return FDocument.Masin(); }

const TSituatsioon& TDiagramHandler::Situation() const { return FDocument.Situatsioon(); }

void TDiagramHandler::SelectCell(int column, int row) {
    // A state keeps the grid's column, as going to a row does.
    FGrid.FocusCell(column == 0 ? FGrid.Col() : column, row);
}

}  // namespace lindar
