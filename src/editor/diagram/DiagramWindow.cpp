// The diagram window: building, laying out and highlighting the diagram, and its exports.
#include "editor/diagram/DiagramWindow.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/machine/Masin.h"
#include "core/machine/Teated.h"
#include "core/platform/FileIO.h"
#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"
#include "editor/diagram/DiagramScene.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "editor/platform/QtText.h"
#include "layout/GraphvizLayout.h"

namespace lindar {

namespace {

// What decides the layout: the nodes, the arrows and the length of each label line. An edit that keeps
// it (another symbol written, another move) keeps every place.
std::string ShapeOf(const DiagramGraph& graph) {
    // An arrow from node 0 to node 1 with label lines of 5 and 7 bytes adds "0>1:5,7,;". The
    // separators keep neighbouring numbers apart, so that 1 and 12 do not read like 11 and 2.
    std::string shape;
    for (const DiagramNode& node : graph.Nodes)
        shape += node.Name + static_cast<char>('0' + static_cast<int>(node.Kind)) + " ";
    for (const DiagramEdge& edge : graph.Edges) {
        shape += std::to_string(edge.From) + ">" + std::to_string(edge.To) + ":";
        for (const DiagramLine& line : edge.Lines) shape += std::to_string(line.Text.size()) + ",";
        shape += ";";
    }
    return shape;
}

}  // namespace

QIcon DiagramIcon() {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(0.5, 5.5, 6, 6));
    painter.drawEllipse(QRectF(9.5, 5.5, 6, 6));
    painter.drawLine(QPointF(6.5, 8.5), QPointF(9.5, 8.5));
    painter.setBrush(Qt::black);
    // The arrowhead's tip touches the left edge of the second circle.
    painter.drawPolygon(QPolygonF({QPointF(9.5, 8.5), QPointF(7.5, 7), QPointF(7.5, 10)}));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the ellipse.
    painter.drawArc(QRectF(2, 1, 4, 5), 0, 180 * 16);  // a loop on the first state
    return QIcon(picture);
}

// Nothing is drawn yet: FStale starts as true, so the first showEvent builds the diagram. The
// scene and the widgets have Qt parents, which delete them, so the raw pointers are not owned
// here.
TDiagramWindow::TDiagramWindow(TDiagramSource& source, QWidget* parent)
    : QMainWindow(parent), FSource(source), FScene(new TDiagramScene(this)) {
    setWindowTitle(QStringLiteral("Olekudiagramm"));
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    FNotice = new QLabel(central);
    FNotice->setWordWrap(true);
    FNotice->setMargin(4);
    FNotice->hide();
    FView = new TDiagramView(central);
    FView->setScene(FScene);
    column->addWidget(FNotice);
    column->addWidget(FView);
    setCentralWidget(central);
    CreateActions();
    connect(FView, &TDiagramView::CellClicked, this, &TDiagramWindow::CellClicked);
    resize(640, 480);
}

TDiagramWindow::~TDiagramWindow() = default;

void TDiagramWindow::CreateActions() {
    QToolBar* bar = addToolBar(QStringLiteral("Diagramm"));
    bar->setMovable(false);
    // Adds a button whose tooltip names only the first of its shortcuts. With this as the context,
    // the connection ends with the window.
    auto add = [&](const QString& text, const QList<QKeySequence>& keys, auto slot) {
        QAction* action = bar->addAction(text);
        action->setShortcuts(keys);
        action->setToolTip(keys.isEmpty() ? text
                                          : text + QStringLiteral(" (") + keys[0].toString() + QStringLiteral(")"));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // On many keyboards plus needs Shift on the equals key, so Ctrl and = zooms in as well.
    add(QStringLiteral("Suurenda"), {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        [this] { FView->ZoomIn(); });
    add(QStringLiteral("Vähenda"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { FView->ZoomOut(); });
    add(QStringLiteral("Mahuta aknasse"), {QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { FView->FitAll(); });
    bar->addSeparator();
    add(QStringLiteral("Salvesta SVG"), {}, [this] {
        ExportWith(QStringLiteral("Diagrammi salvestamine SVG-na"), QStringLiteral("SVG joonis (*.svg)|*.svg"),
                   QStringLiteral("svg"), &TDiagramWindow::ExportSvg);
    });
    add(QStringLiteral("Salvesta PNG"), {}, [this] {
        ExportWith(QStringLiteral("Diagrammi salvestamine PNG-na"), QStringLiteral("PNG pilt (*.png)|*.png"),
                   QStringLiteral("png"), &TDiagramWindow::ExportPng);
    });
    add(QStringLiteral("Salvesta TikZ"), {}, [this] {
        ExportWith(QStringLiteral("Diagrammi salvestamine TikZ-na"),
                   QStringLiteral("TikZ joonis (*.tikz)|*.tikz|LaTeX (*.tex)|*.tex"), QStringLiteral("tikz"),
                   &TDiagramWindow::ExportTikz);
    });
}

void TDiagramWindow::MachineChanged() {
    // Set even when the window is hidden: the next show or export sees it and rebuilds then.
    FStale = true;
    if (isVisible()) Rebuild();
}

void TDiagramWindow::SituationChanged() {
    if (!isVisible()) return;
    // A large machine shows the neighbourhood of the current state, which moves with the run.
    const int state = FSource.Situation().State();
    // With the drawing centred on state 40, a step to state 41 builds it again around 41. A state
    // below 1 has no row to centre on and leaves the drawing alone.
    if (FGraph.Partial && state >= 1 && state != FGraph.FocusRow) FStale = true;
    if (FStale)
        Rebuild();
    else
        UpdateHighlight();
}

void TDiagramWindow::Rebuild() {
    FStale = false;
    const TMasin& machine = FSource.Machine();
    const int state = FSource.Situation().State();
    // Without a current state the former focus is kept, so the part shown does not jump. It is
    // read from the old graph before the assignment replaces it.
    FGraph = BuildDiagram(machine, state >= 1 ? state : FGraph.FocusRow);
    std::string shape = ShapeOf(FGraph);
    // The count differs when the last layout failed and left no places, so a failed layout is
    // tried again although the shape is the same.
    if (shape != FShape || FLayout.Nodes.size() != FGraph.Nodes.size()) {
        FLayout = LayOutDiagram(FGraph);
        FShape = std::move(shape);
        ++FLayoutCount;
    }
    // Another machine is shown whole at first; an edit keeps the zoom and place.
    const bool otherMachine = machine.Serial != FDrawnSerial;
    FDrawnSerial = machine.Serial;
    FScene->Show(FGraph, FLayout);
    // FitAll reads the scene's rectangle, so it has to follow Show.
    if (otherMachine) FView->FitAll();
    const QString notice = Notice();
    FNotice->setText(notice);
    FNotice->setVisible(!notice.isEmpty());
    // Comes last because Show has dropped the highlight along with the old items.
    UpdateHighlight();
}

QString TDiagramWindow::Notice() const {
    if (FGraph.Partial) {
        return QStringLiteral("Masinal on %1 olekut; joonisel on oleku %2 ümbruse %3 olekut. Tervikut näitab tabel.")
            .arg(FGraph.StateCount)
            .arg(ToQ(FSource.Machine().Letters.substr(0, 1)) + QString::number(FGraph.FocusRow))
            .arg(kDiagramMaxStates);
    }
    // An empty layout is a failure only when there were nodes to place.
    if (!FGraph.Nodes.empty() && FLayout.Nodes.empty()) return QStringLiteral("Diagrammi paigutus ebaõnnestus.");
    return {};
}

void TDiagramWindow::UpdateHighlight() {
    const TSituatsioon& situation = FSource.Situation();
    FScene->Highlight(situation.State(), ExecutedCommand());
}

DiagramCell TDiagramWindow::ExecutedCommand() {
    const TSituatsioon& situation = FSource.Situation();
    const std::int32_t t = situation.TimeMoment();
    // At moment 0 no command has been executed yet.
    if (t <= 0) return {};
    const TMasin& machine = FSource.Machine();
    // The replay is kept between calls and set up afresh only for another machine. The address
    // alone would not tell a new machine standing at the old one's place, so Serial is compared
    // too.
    if (!FReplay) {
        FReplay = TSituatsioon::Create(machine);
    } else if (FReplayMachine != &machine || FReplaySerial != machine.Serial) {
        FReplay->Init(machine);
    }
    FReplayMachine = &machine;
    FReplaySerial = machine.Serial;
    if (!TestRecordsEqual(FReplay->Test(), situation.Test()) ||
        FReplay->Test().TimeLimit != situation.Test().TimeLimit) {
        FReplay->LoadTest(situation.Test());
    }
    // The cell is the one read just before the last step: at moment 5 the replay runs to 4, and
    // the symbol under its head and its state there give column and row.
    FReplay->RunTo(t - 1);
    // If the replay stops at another moment, its state does not belong to the last command, so
    // none is highlighted.
    if (FReplay->TimeMoment() != t - 1) return {};
    const int column = FReplay->SymbolAtHead();
    return column >= 1 ? DiagramCell{column, FReplay->State()} : DiagramCell{};
}

void TDiagramWindow::CellClicked(DiagramCell cell) { FSource.SelectCell(cell.Column, cell.Row); }

void TDiagramWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // SituationChanged does nothing while the window is hidden, so even an unchanged diagram needs
    // its highlight renewed here.
    if (FStale)
        Rebuild();
    else
        UpdateHighlight();
    emit VisibilityChanged(true);
}

void TDiagramWindow::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    emit VisibilityChanged(false);
}

// ---- exports ----

void TDiagramWindow::ExportWith(const QString& title, const QString& filter, const QString& extension,
                                bool (TDiagramWindow::*write)(const std::string&)) {
    // Brings the drawing up to date before asking for a path. The export methods check again
    // because they can be called directly.
    if (FStale) Rebuild();
    const auto path = AskSavePath(this, {title, filter, extension}, Message(kMsgOverwriteFile));
    if (!path) return;
    // The export methods only return false; the user is told here. A cancelled dialog ends above
    // without a message.
    if (!(this->*write)(*path)) ShowMessage(MessageKind::Error, Cp("Faili ei õnnestunud salvestada!"));
}

// The window and the exports share one scene, so the highlight is taken off for the rendering and
// then put back from the saved values.
void TDiagramWindow::RenderPlain(QPainter& painter, const QRectF& target) {
    const int state = FScene->HighlightedState();
    const DiagramCell command = FScene->HighlightedCommand();
    FScene->Highlight(-1, {});
    FScene->render(&painter, target, FScene->sceneRect());
    FScene->Highlight(state, command);
}

bool TDiagramWindow::ExportSvg(const std::string& path) {
    if (FStale) Rebuild();
    // Written to memory first, so that a failed write leaves the old file whole.
    QByteArray bytes;
    {
        // The block matters: the painter, declared last, is destroyed first and finishes the SVG
        // while the generator and buffer still stand, so bytes is complete when it is written.
        QBuffer buffer(&bytes);
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        const QRectF area = FScene->sceneRect();
        generator.setSize(area.size().toSize());
        // The scene's rectangle starts at -8, but the picture starts at 0; RenderPlain maps the
        // one onto the other.
        generator.setViewBox(QRectF(QPointF(0, 0), area.size()));
        generator.setTitle(QStringLiteral("Olekudiagramm"));
        QPainter painter(&generator);
        RenderPlain(painter, QRectF(QPointF(0, 0), area.size()));
    }
    return WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool TDiagramWindow::ExportPng(const std::string& path) {
    if (FStale) Rebuild();
    const QRectF area = FScene->sceneRect();
    // Twice the drawing's size in points, for print and projectors.
    QImage image((area.size() * 2).toSize(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the white ground on screen belongs to the view, not
    // to the scene rendered here.
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        // The target is the whole image, so a scene of 200 by 100 is drawn enlarged to 400 by 200
        // pixels.
        RenderPlain(painter, QRectF(image.rect()));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The picture is encoded in memory, so a failure here leaves a file already at the path
    // untouched.
    if (!image.save(&buffer, "PNG")) return false;
    return WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool TDiagramWindow::ExportTikz(const std::string& path) {
    if (FStale) Rebuild();
    // Made from the graph and its layout, not from the scene, so there is no highlight to take
    // off.
    return WriteFileAtomically(path, TikzText(FGraph, FLayout));
}

}  // namespace lindar
