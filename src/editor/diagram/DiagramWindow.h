// The state diagram window: the machine's table drawn as a graph that follows edits and runs, with zoom,
// fit, clicks that select grid cells, and export as SVG, PNG and TikZ.
#pragma once

#include <QIcon>
#include <QMainWindow>
#include <cstdint>
#include <memory>
#include <string>

#include "core/diagram/Diagram.h"
#include "core/execution/Situatsioon.h"

class QAction;
class QLabel;
class QPainter;
class QRectF;

namespace lindar {

class TDiagramScene;
class TDiagramView;
struct DiagramCell;

// What the window needs of the editor: the machine, the situation running on it, and the grid.
class TDiagramSource {
public:
    virtual ~TDiagramSource() = default;
    virtual const TMasin& Machine() const = 0;
    virtual const TSituatsioon& Situation() const = 0;
    // Makes (column, row) the grid's current cell; column 0 selects the whole row.
    virtual void SelectCell(int column, int row) = 0;
};

// The 16 x 16 picture of the diagram's speed button: two states joined by an arrow.
QIcon DiagramIcon();

class TDiagramWindow : public QMainWindow {
    Q_OBJECT
public:
    // The source must outlive the window.
    explicit TDiagramWindow(TDiagramSource& source, QWidget* parent = nullptr);
    ~TDiagramWindow() override;

    // The machine was replaced or its table or properties changed: the diagram is built again (laid out
    // again only when its shape changed) while the window is shown, else when it is shown next.
    void MachineChanged();
    // The situation ran, stepped back or got another test: the current state and the command just
    // executed are highlighted again.
    void SituationChanged();

    // Writes the drawing to a file; false when it cannot be written (nothing is shown).
    bool ExportSvg(const std::string& path);
    bool ExportPng(const std::string& path);
    bool ExportTikz(const std::string& path);

    // For tests.
    TDiagramScene& Scene() const { return *FScene; }
    TDiagramView& View() const { return *FView; }
    const DiagramGraph& Graph() const { return FGraph; }
    int LayoutCount() const { return FLayoutCount; }
    QString Notice() const;

signals:
    // The window was shown or hidden by the user or by a command.
    void VisibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateActions();
    void Rebuild();
    void UpdateHighlight();
    // The state and the cell of the command executed last, by running a copy of the situation to the
    // time moment before the current one.
    DiagramCell ExecutedCommand();
    void ExportWith(const QString& title, const QString& filter, const QString& extension,
                    bool (TDiagramWindow::*write)(const std::string&));
    void CellClicked(DiagramCell cell);
    // The drawing without the run's highlight, as the exports show it.
    void RenderPlain(QPainter& painter, const QRectF& target);

    TDiagramSource& FSource;
    TDiagramScene* FScene;
    TDiagramView* FView;
    QLabel* FNotice;
    DiagramGraph FGraph;
    DiagramLayout FLayout;
    std::string FShape;  // the graph's shape when it was laid out: the same shape keeps the layout
    bool FStale = true;  // the machine changed while the window was hidden
    int FLayoutCount = 0;
    std::int32_t FDrawnSerial = -1;  // the Serial of the machine drawn last
    // A copy of the running situation, to find the command executed last.
    std::unique_ptr<TSituatsioon> FReplay;
    const TMasin* FReplayMachine = nullptr;
    std::int32_t FReplaySerial = -1;
};

}  // namespace lindar
