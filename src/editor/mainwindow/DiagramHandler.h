// The main window's state diagram command: the item that shows and hides the diagram window, which follows
// the document, selects grid cells and keeps its place in the settings.
#pragma once

#include <QList>
#include <memory>

#include "editor/diagram/DiagramWindow.h"
#include "editor/mainwindow/CommandHandler.h"

namespace lindar {

class TDrawGrid;
struct TSeaded;

class TDiagramHandler : public TCommandHandler, public TDiagramSource {
public:
    // `keys`: the main window's items whose shortcuts also work while the diagram window is active (the
    // run commands). The diagram window is a window of its own, owned by the handler.
    TDiagramHandler(QWidget& window, TMachineDocument& document, TStatusLine& status, TDrawGrid& grid,
                    const QList<QAction*>& keys);
    ~TDiagramHandler() override;

    QAction* Olekudiagramm;  // "Olekudiagramm", Ctrl+D: shows or hides the diagram window (checked while shown)

    TDiagramWindow& Window() const { return *FDiagram; }

    // Places the window as the settings remember it, and shows it when it was open at the end of the last
    // run. Call once the document has its machine.
    void ApplySettings(const TSeaded& settings);
    // Puts the window's visibility and place into the settings once it has been shown.
    void StoreSettings(TSeaded& settings) const;

    const TMasin& Machine() const override;
    const TSituatsioon& Situation() const override;
    void SelectCell(int column, int row) override;

private:
    void OlekudiagrammClick();

    TDrawGrid& FGrid;
    std::unique_ptr<TDiagramWindow> FDiagram;
    bool FPlaced = false;  // shown or placed by the settings at least once
};

}  // namespace lindar
