// The configuration frame: marker row, tape row and the black cover of cells that are not on the tape.
#include "editor/tapeview/KonfiguratsiooniKontroll.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "editor/platform/QtText.h"

namespace lindar {

namespace {

// QLineEdit keeps this many pixels free before its first character; the tape row takes them back so that
// each character stands exactly under its marker.
constexpr int kLineEditMargin = 2;
// Limits the cells alone in SetCellCount; the two edges come on top of it.
constexpr int kMaxWidth = 32000;

// The cast is unchecked, so pass mouse events only. The result counts from the left side of the
// widget that received the event.
int MouseX(QEvent* event) { return int(static_cast<QMouseEvent*>(event)->position().x()); }

}  // namespace

// The marker row: shows the frame's marker picture, points at cells and reports clicks.
class TKonfiguratsioon::TMarkerRow : public QWidget {
public:
    // Without mouse tracking, moves would arrive only while a button is held, and the hint could
    // not follow the mouse.
    TMarkerRow(TKonfiguratsioon& owner, QWidget* parent) : QWidget(parent), FOwner(owner) { setMouseTracking(true); }

protected:
    // Copies the finished picture; the drawing itself happens in Layout and MarkerAt, which ask
    // for this repaint through update.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, FOwner.FMarkerPicture);
    }
    void mouseMoveEvent(QMouseEvent* event) override { FOwner.PointAt(MouseX(event), FOwner.FFirstCell); }
    // Points first, so that PointedCell is already right if the button is released without any
    // move. Only the left button arms a click.
    void mousePressEvent(QMouseEvent* event) override {
        FOwner.PointAt(MouseX(event), FOwner.FFirstCell);
        if (event->button() == Qt::LeftButton) FOwner.FMarkerPressed = true;
    }
    // A quick second click moves the head again rather than being lost as a double click.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    // A click needs a left press in this row and a left release inside it. A drag between the two
    // keeps updating PointedCell, so the cell last moved over counts. The flag is read before it
    // is cleared, and cleared before any handler runs.
    void mouseReleaseEvent(QMouseEvent* event) override {
        const bool click =
            FOwner.FMarkerPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        if (event->button() == Qt::LeftButton) FOwner.FMarkerPressed = false;
        if (click) FOwner.MarkerRowClicked();
    }

private:
    TKonfiguratsioon& FOwner;
};

// The child widgets have to exist before the last three calls, which colour, size and lay them
// out. FontChanged comes last: it gives the drawer its font, from which all cell sizes follow, and
// calls Layout itself, since a hidden frame gets no resize event yet.
TKonfiguratsioon::TKonfiguratsioon(QWidget* parent)
    : QWidget(parent),
      FFont(QStringLiteral("Courier New"), 12, QFont::Bold),
      FEditColour(palette().color(QPalette::Base)),
      FHeadColour(Qt::red),
      FMarkerBackground(palette().color(QPalette::Button)),
      FOutlineColour(Qt::black),
      FAllowedChars("-01") {
    setMinimumSize(40, 40);
    QPalette own = palette();
    own.setColor(QPalette::Window, Qt::cyan);
    setPalette(own);
    setAutoFillBackground(true);

    FBackground = new QFrame(this);
    FBackground->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    FBackground->setLineWidth(EdgeWidth);
    FBackground->setAutoFillBackground(true);
    QPalette face = FBackground->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    FBackground->setPalette(face);
    FBackground->setMouseTracking(true);
    FBackground->installEventFilter(this);

    FMarkerImage = new TMarkerRow(*this, FBackground);

    FTapeEdit = new QLineEdit(FBackground);
    FTapeEdit->setFrame(false);
    FTapeEdit->setTextMargins(-kLineEditMargin, 0, 0, 0);
    FTapeEdit->setMouseTracking(true);
    // Keys, focus changes and mouse moves of the tape row pass through eventFilter before the line
    // edit sees them.
    FTapeEdit->installEventFilter(this);

    FOffTapePanel = new QWidget(FBackground);
    QPalette black = FOffTapePanel->palette();
    black.setColor(QPalette::Window, Qt::black);
    FOffTapePanel->setPalette(black);
    // A plain child widget paints no background of its own; this makes it fill itself with the
    // black set above.
    FOffTapePanel->setAutoFillBackground(true);
    FOffTapePanel->setMouseTracking(true);
    FOffTapePanel->installEventFilter(this);

    SetEditColour(FEditColour);
    resize(FPreferredWidth, 40);
    FontChanged();
}

// The rows are children of FBackground, which is a child of the frame, so Qt deletes them along
// with it.
TKonfiguratsioon::~TKonfiguratsioon() = default;

// Defined here because TMarkerRow is complete only in this file, and the conversion to QWidget
// needs the whole type.
QWidget* TKonfiguratsioon::MarkerImage() const { return FMarkerImage; }

void TKonfiguratsioon::SetFont(const QFont& font) {
    FFont = font;
    FontChanged();
}

// The drawer comes first, since cell size and cell font are taken from it. Layout is called even
// though the new height may cause a resize event: a font with the same height but other cell width
// causes none.
void TKonfiguratsioon::FontChanged() {
    FDrawer.SetFont(FFont);
    FTapeEdit->setFont(FDrawer.CellFont());
    const int ch = FDrawer.CellHeight();
    setFixedHeight(2 * ch + 2 * EdgeWidth);
    FBackground->setGeometry(rect());
    Layout();
}

void TKonfiguratsioon::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FBackground->setGeometry(rect());
    Layout();
}

QSize TKonfiguratsioon::sizeHint() const { return QSize(FPreferredWidth, height()); }

QSize TKonfiguratsioon::minimumSizeHint() const { return QSize(40, height()); }

// Rebuilds everything that depends on cell size, width, off-tape cells or colours: geometry,
// maximum length and the whole marker picture. Its last step fits the text to the cells now left,
// without reporting it.
void TKonfiguratsioon::Layout() {
    const int cw = FDrawer.CellWidth();
    const int ch = FDrawer.CellHeight();
    const int visible = VisibleCells();
    // The cut is stored, so a larger number does not come back when the frame grows again: 10
    // asked for in a frame of 4 cells stays 4.
    FOffTapeCells = std::min(FOffTapeCells, visible);

    FMarkerImage->setGeometry(EdgeWidth, EdgeWidth, visible * cw, ch);
    // At least one pixel wide, because a QPainter cannot paint on an image of zero width.
    FMarkerPicture = QImage(std::max(1, visible * cw), ch, QImage::Format_RGB32);
    FMarkerPicture.fill(FMarkerBackground);
    FOffTapePanel->setGeometry(EdgeWidth, EdgeWidth + ch, FOffTapeCells * cw, ch);
    FOffTapePanel->setVisible(FOffTapeCells > 0);
    FTapeEdit->setGeometry(EdgeWidth + FOffTapeCells * cw, EdgeWidth + ch, (visible - FOffTapeCells) * cw, ch);
    FTapeEdit->setMaxLength(visible - FOffTapeCells);

    // Puts the hollow arrow into the drawer; the loop below then stamps that same icon into each
    // cell.
    DrawEmptyMarker();
    {
        // This painter has to end with its block, because MarkerAt opens another on the same
        // picture and an image takes one painter at a time.
        QPainter painter(&FMarkerPicture);
        for (int i = 0; i < visible; ++i) FDrawer.Render(i * cw, 0, painter);
    }
    if (IsVisible(FHeadCell)) MarkerAt(FHeadCell, true);
    FMarkerImage->update();
    CleanText();
}

// Whole cells only: with 9-pixel cells a width of 48 leaves 44 pixels inside the edges, so 4
// cells. A frame narrower than its edges has none.
int TKonfiguratsioon::VisibleCells() const { return std::max(0, (width() - 2 * EdgeWidth) / FDrawer.CellWidth()); }

// Limited again here because the width may already have shrunk while Layout has not yet run.
int TKonfiguratsioon::OffTapeCells() const { return std::min(FOffTapeCells, VisibleCells()); }

// The sum is taken in 64 bits, so a first cell near the largest int does not overflow.
bool TKonfiguratsioon::IsVisible(int index) const {
    return FFirstCell <= index && std::int64_t(index) < std::int64_t(FFirstCell) + VisibleCells();
}

// The fill has the colour of the background, which leaves just the outline to see.
void TKonfiguratsioon::DrawEmptyMarker() {
    FDrawer.ArrowIcon(FMarkerBackground, FMarkerBackground, FOutlineColour, 0.2, 0.15, 0.7);
}

void TKonfiguratsioon::DrawHeadMarker() { FDrawer.ArrowIcon(FHeadColour, FMarkerBackground, FOutlineColour, 0, 0, 1); }

// The cell must be visible, as callers check with IsVisible; its place is its distance from
// FFirstCell. Cell 12 with first cell 10 and 9-pixel cells is drawn at x = 18.
void TKonfiguratsioon::MarkerAt(int index, bool head) {
    if (head) {
        DrawHeadMarker();
    } else {
        DrawEmptyMarker();
    }
    QPainter painter(&FMarkerPicture);
    FDrawer.Render((index - FFirstCell) * FDrawer.CellWidth(), 0, painter);
    FMarkerImage->update();
}

// The old cell gets its hollow arrow back while FHeadCell still names it. A move by the program
// fires no event.
void TKonfiguratsioon::SetHeadCell(int index) {
    if (IsVisible(FHeadCell)) MarkerAt(FHeadCell, false);
    FHeadCell = index;
    if (IsVisible(FHeadCell)) MarkerAt(FHeadCell, true);
}

// The old marker must be wiped before FFirstCell changes, since MarkerAt computes its place from
// it. The tape text stays as it is; the owner supplies the text for the new view.
void TKonfiguratsioon::SetFirstCell(int index) {
    if (IsVisible(FHeadCell)) MarkerAt(FHeadCell, false);
    FFirstCell = index;
    if (IsVisible(FHeadCell)) MarkerAt(FHeadCell, true);
}

void TKonfiguratsioon::SetOffTapeCells(int n) {
    FOffTapeCells = std::max(0, n);
    Layout();
}

// The product is taken in 64 bits so that a huge n is refused rather than wrapping round. Layout
// is called directly because a hidden frame gets its resize event only when shown; updateGeometry
// tells a surrounding layout of the new size hint.
void TKonfiguratsioon::SetCellCount(int n) {
    const std::int64_t cells = std::int64_t(n) * FDrawer.CellWidth();
    if (n <= 0 || cells > kMaxWidth) return;
    FPreferredWidth = 2 * EdgeWidth + int(cells);
    resize(FPreferredWidth, height());
    updateGeometry();
    Layout();
}

void TKonfiguratsioon::SetReadOnly(bool readOnly) {
    FReadOnly = readOnly;
    FTapeEdit->setReadOnly(readOnly);
    FTapeEdit->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
}

void TKonfiguratsioon::SetEditColour(QColor colour) {
    FEditColour = colour;
    QPalette p = FTapeEdit->palette();
    p.setColor(QPalette::Base, colour);
    FTapeEdit->setPalette(p);
}

void TKonfiguratsioon::SetHeadColour(QColor colour) {
    FHeadColour = colour;
    Layout();
}

void TKonfiguratsioon::SetMarkerBackground(QColor colour) {
    FMarkerBackground = colour;
    Layout();
}

void TKonfiguratsioon::SetOutlineColour(QColor colour) {
    FOutlineColour = colour;
    Layout();
}

// FLastText takes the text as given, before cleaning. If cleaning changes it, the next Commit sees
// a difference and reports it: 0101 in three tape cells shows 010 and is then reported as 010.
void TKonfiguratsioon::SetText(const std::string& text) {
    FLastText = text;
    FTapeEdit->setText(ToQ(text));
    CleanText();
}

std::string TKonfiguratsioon::GetText() {
    CleanText();
    return FromQ(FTapeEdit->text());
}

// With -01 allowed, 01x1-- first loses the x and then both trailing blanks, giving 011. Blanks
// between symbols stay, as they hold the later symbols in their cells.
void TKonfiguratsioon::CleanText() {
    if (FReadOnly) return;
    const QString allowed = ToQ(FAllowedChars);
    const QString text = FTapeEdit->text();
    QString kept;
    for (QChar c : text) {
        if (allowed.contains(c)) kept += c;
    }
    // Blanks after the last symbol carry nothing: the tape is blank there anyway.
    if (!allowed.isEmpty()) {
        while (!kept.isEmpty() && kept.back() == allowed.front()) kept.chop(1);
    }
    kept.truncate(std::max(0, VisibleCells() - OffTapeCells()));
    // Set only when something changed, because setText moves the cursor to the end and clears the
    // undo history.
    if (kept != text) FTapeEdit->setText(kept);
}

void TKonfiguratsioon::Commit() {
    if (FReadOnly) return;
    CleanText();
    const std::string text = FromQ(FTapeEdit->text());
    if (text != FLastText && OnChange) {
        // Stored before the handler runs, so a Commit started from inside it finds nothing new and
        // does not fire again.
        FLastText = text;
        Notify(OnChange);
    }
}

// Calling an empty std::function throws, so callers check first that the handler is assigned.
void TKonfiguratsioon::Notify(const std::function<void(TKonfiguratsioon&)>& handler) {
    const auto call = handler;  // the handler may replace itself
    call(*this);
}

void TKonfiguratsioon::PointAt(int x, int base) {
    // base is the tape index of the widget's first cell. With 9-pixel cells, x = 22 and base -3
    // give cell -1. The division rounds towards zero, so the -2 of the background's left edge
    // still counts as the first cell.
    FPointedCell = x / FDrawer.CellWidth() + base;
    const QString hint = QString::number(FPointedCell);
    for (QWidget* w : {static_cast<QWidget*>(FMarkerImage), static_cast<QWidget*>(FTapeEdit), FOffTapePanel}) {
        w->setToolTip(hint);
        // A hint already showing follows the mouse from cell to cell.
        if (QToolTip::isVisible() && w->underMouse()) QToolTip::showText(QCursor::pos(), hint, w);
    }
}

// On a read-only frame, or on the cell already under the head, just OnClick fires. Otherwise the
// head is moved and the text cleaned before OnChange, so the handler reads both in their new
// state.
void TKonfiguratsioon::MarkerRowClicked() {
    if (!FReadOnly && FPointedCell != FHeadCell) {
        SetHeadCell(FPointedCell);
        CleanText();
        if (OnChange) {
            // The owner reads the text along with the head, so it counts as reported.
            FLastText = FromQ(FTapeEdit->text());
            Notify(OnChange);
        }
    }
    if (OnClick) Notify(OnClick);
}

// True means the key is used up and never reaches the line edit; false passes it on.
bool TKonfiguratsioon::TapeKeyPress(QKeyEvent* key) {
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Ctrl+Enter belongs to the window (a dialog confirms with it).
        if (key->modifiers() & Qt::ControlModifier) return false;
        Commit();
        return true;
    }
    // Only typed characters are filtered: editing keys, navigation and shortcuts reach the tape row.
    const QString text = key->text();
    // Backspace carries a control character and arrow keys carry no text, so both pass here.
    if (text.size() != 1 || !text[0].isPrint()) return false;
    return !ToQ(FAllowedChars).contains(text[0]);
}

bool TKonfiguratsioon::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == FTapeEdit) {
        // The tape row starts after the covered cells, so these are added: first cell -3 with 3
        // off-tape cells makes its first character cell 0.
        if (type == QEvent::MouseMove) PointAt(MouseX(event), FFirstCell + OffTapeCells());
        if (type == QEvent::KeyPress) return TapeKeyPress(static_cast<QKeyEvent*>(event));
        if (type == QEvent::FocusOut) {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            // A context menu or a switch to another window is not leaving the row, so the text
            // stays uncommitted.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) Commit();
        }
        return false;
    }
    if (type == QEvent::MouseMove && watched == FOffTapePanel) {
        PointAt(MouseX(event), FFirstCell);
        // Stops the move here; passed on unhandled, it would go up to FBackground and be pointed
        // at a second time.
        return true;
    }
    if (type == QEvent::MouseMove && watched == FBackground) {
        // Positions inside the background count from inside its edge, where the rows start.
        PointAt(MouseX(event) - EdgeWidth, FFirstCell);
        return false;
    }
    return false;
}

}  // namespace lindar
