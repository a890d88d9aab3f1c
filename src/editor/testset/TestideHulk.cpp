// The test-set window: creation, activation and the runner, the commands and keys, and the list's drawing.
#include "editor/testset/TestideHulk.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/execution/Arvud.h"
#include "core/machine/Masin.h"
#include "core/platform/Platform.h"
#include "core/settings/Seaded.h"
#include "core/testset/TooTestidel.h"
#include "editor/platform/BgrColour.h"
#include "editor/platform/QtText.h"
#include "editor/testset/MyProgressBar.h"
#include "editor/testset/TestList.h"

namespace lindar {
namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 358;
// Upper limit on the cells drawn per tape, however wide the window is. The same count goes to
// SymbolsToText along with the tape's data pointer.
constexpr int kMaxShownCells = 1000;
constexpr int kSetDescriptionCapacity = 255;

// The captions hold letters outside ASCII, so the literals must be read as UTF-8.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The label of each verdict code; code 0 is blank.
QString VerdictLabel(int code) {
    switch (code) {
        case 1:
        case 2: return S("Arvutus lõppes testil õnnestunult.");
        case 3: return S("Arvutus lõppes testil ebaõnnestunult.");
        case 4: return S("Test on arusaamatul kujul.");
        // TextBox sizes its box by the text's length. These 34 spaces match the length of the
        // label for codes 1 and 2, so the box keeps its width when a test passes.
        default: return QString(34, u' ');
    }
}

// ---- Button pictures: simple shapes that read at 16 x 16 pixels ----

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 90, 200);
const QColor kGreen(20, 150, 40);

// Draws a sheet with grey text lines every 2.5 units, starting 3 below its top. For the sheet at y
// 5.5 with height 10 they fall at 8.5, 11 and 13.5; the next one, at 16, would lie outside.
void Page(QPainter& p, QRectF r) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (double y = r.top() + 3; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// The right-hand arrow is the left one mirrored within the 16-pixel picture: each x becomes 16 -
// x, so 13 turns into 3 and 6 into 10. A change to one side needs the same change in the other.
void CurvedArrow(QPainter& p, bool left) {
    p.setPen(QPen(kBlue, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(left ? 13 : 3, 12);
    arc.cubicTo(left ? 13 : 3, 4, left ? 6 : 10, 4, left ? 4 : 12, 8);
    p.drawPath(arc);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawPolygon(left ? QPolygonF({QPointF(1, 6), QPointF(7, 7), QPointF(3, 11)})
                       : QPolygonF({QPointF(15, 6), QPointF(9, 7), QPointF(13, 11)}));
}

enum class TGlyph { Send, AddMain, Undo, Redo, Cut, Copy, Paste, Help };

QIcon Glyph(TGlyph glyph) {
    QPixmap pixmap(16, 16);
    // A new pixmap has undefined contents, so it must be cleared before anything is drawn on it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (glyph) {
        case TGlyph::Send:  // a test page going up into the main window
            Page(p, QRectF(1.5, 5.5, 8, 10));
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawPolygon(QPolygonF({QPointF(12, 1), QPointF(16, 6), QPointF(13.5, 6), QPointF(13.5, 11),
                                     QPointF(10.5, 11), QPointF(10.5, 6), QPointF(8, 6)}));
            break;
        case TGlyph::AddMain:  // a test page with a plus
            Page(p, QRectF(1.5, 1.5, 9, 12));
            p.setPen(Qt::NoPen);
            p.setBrush(kGreen);
            p.drawRect(QRectF(11, 6, 2.5, 9));
            p.drawRect(QRectF(7.75, 9.25, 9, 2.5));
            break;
        case TGlyph::Undo: CurvedArrow(p, true); break;
        case TGlyph::Redo: CurvedArrow(p, false); break;
        case TGlyph::Cut:
            p.setPen(QPen(kInk, 1.5));
            p.drawLine(QPointF(5, 1), QPointF(11, 10));
            p.drawLine(QPointF(11, 1), QPointF(5, 10));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(4, 12.5), 2.5, 2.5);
            p.drawEllipse(QPointF(12, 12.5), 2.5, 2.5);
            break;
        case TGlyph::Copy:
            Page(p, QRectF(1.5, 1.5, 8, 10));
            Page(p, QRectF(6.5, 4.5, 8, 10));
            break;
        case TGlyph::Paste:
            p.setPen(QPen(kInk, 1));
            p.setBrush(QColor(190, 140, 70));
            p.drawRect(QRectF(1.5, 2.5, 10, 12));
            p.setBrush(QColor(150, 150, 150));
            p.drawRect(QRectF(4.5, 1.5, 4, 2));
            Page(p, QRectF(6.5, 6.5, 8, 8.5));
            break;
        case TGlyph::Help: {
            p.setPen(Qt::NoPen);
            p.setBrush(kBlue);
            p.drawEllipse(QRectF(1, 1, 14, 14));
            QFont f = p.font();
            f.setPixelSize(12);
            f.setBold(true);
            p.setFont(f);
            p.setPen(kPaper);
            p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
    }
    return QIcon(pixmap);
}

QToolButton* ToolButton(QWidget* parent, const char* name, const char* hint, TGlyph glyph) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(S(hint));
    b->setIcon(Glyph(glyph));
    b->setAutoRaise(true);
    // A click leaves the focus where it was, so the description field gets no FocusOut. This is
    // why the command handlers call Edit1Exit themselves.
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(25, 25);
    return b;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* b = new QPushButton(S(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    if (hint) b->setToolTip(S(hint));
    // Enter belongs to the description field, never to a default button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// The background comes from the colour table and ignores the desktop theme, so the text is set to
// black as well; a light theme text colour could be unreadable on it.
void Colour(QLineEdit* field, std::uint32_t colour) {
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, FromBgr(colour));
    pal.setColor(QPalette::Text, Qt::black);
    field->setPalette(pal);
}

// The field displays a count and takes neither typing nor focus, so Tab passes it by.
QLineEdit* CountField(QWidget* parent, const char* name, std::uint32_t colour) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    Colour(e, colour);
    return e;
}

}  // namespace

// The pen of the drawing primitives: where the next piece goes, the colours of labels and the box
// background.
struct TTestideHulkDia::TPen {
    // Label and NumberBox move x to the right as they draw, while y stays until a drawing form
    // starts its next line. DrawGrid1DrawCell makes a new pen for each test cell, so nothing
    // carries over from one row to the next.
    int x = 0;
    int y = 0;
    QColor labelBack;
    QColor labelText;
    QColor boxBack;
};

TTestideHulkDia::TTestideHulkDia(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TestideHulkDia"));
    // The flags are listed in full so that the window gets a maximise button but no minimise
    // button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    FormCreate();
}

TTestideHulkDia::~TTestideHulkDia() = default;

// The font is measured first because CreateTopBand and the list's number column take their widths
// from FCharWidth.
void TTestideHulkDia::FormCreate() {
    FListFont = QFont(QStringLiteral("Courier New"));
    FListFont.setPixelSize(13);
    FListFont.setBold(true);
    // Asks for another typewriter face where Courier New is not installed; the layout needs
    // characters of equal width.
    FListFont.setStyleHint(QFont::TypeWriter);
    FListFont.setFixedPitch(true);
    const double advance = QFontMetricsF(FListFont).horizontalAdvance(QLatin1Char('0'));
    // The advance may be fractional while boxes need whole pixels. An advance of 7.8 gives a width
    // of 8, and the letter spacing below adds the missing 0.2.
    FCharWidth = std::max(1, static_cast<int>(std::lround(advance)));
    // Every character advances exactly FCharWidth, so text stays in step with the boxes and tape cells.
    FListFont.setLetterSpacing(QFont::AbsoluteSpacing, FCharWidth - advance);
    FCharHeight = QFontMetrics(FListFont).height();

    resize(kDefaultWidth, kDefaultHeight);
    setWindowTitle(QStringLiteral("Testide Hulk"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    CreateTopBand();
    column->addWidget(Panel1);

    DrawGrid1 = new TTestList(this);
    DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
    DrawGrid1->setFont(FListFont);
    DrawGrid1->SetColWidth(0, 3 * FCharWidth);
    DrawGrid1->OnDrawCell = [this](int col, int row, QPainter& p, const QRect& r, bool selected) {
        DrawGrid1DrawCell(col, row, p, r, selected);
    };
    DrawGrid1->OnKeyDown = [this](QKeyEvent& key) { return DrawGrid1KeyDown(key); };
    DrawGrid1->OnRowMoved = [this](int from, int to) { DrawGrid1RowMoved(from, to); };
    DrawGrid1->OnMouseMove = [this](int x, int) {
        // Rows are dragged by their number.
        DrawGrid1->viewport()->setCursor(x < DrawGrid1->ColWidth(0) ? Qt::SizeVerCursor : Qt::ArrowCursor);
    };
    DrawGrid1->OnResize = [this] { FormResize(); };
    column->addWidget(DrawGrid1, 1);
    // Keeps the top band at the top while the list is hidden (an empty set).
    column->addStretch();

    FPainter.SetFont(FListFont);
    // The strip starts with no cells. EnsureMarkerCells draws them when the first tape is painted
    // and the needed number is known.
    FMarkerStrip = QImage(0, FCharHeight, QImage::Format_RGB32);
    FMarkerCells = 0;
    setTabOrder(Edit1, DrawGrid1);
}

void TTestideHulkDia::CreateTopBand() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(54);
    auto* lines = new QVBoxLayout(Panel1);
    lines->setContentsMargins(2, 1, 2, 1);
    lines->setSpacing(1);
    auto* first = new QHBoxLayout;
    first->setSpacing(2);
    BitBtn1 = Button(Panel1, "BitBtn1", "Lisa uus", "Ins");
    BitBtn2 = Button(Panel1, "BitBtn2", "Eemalda", "Del");
    BitBtn3 = Button(Panel1, "BitBtn3", "Redigeeri", "F2");
    BitBtn6 = Button(Panel1, "BitBtn6", "Sulge  ", nullptr);
    SpeedButton1 = ToolButton(Panel1, "SpeedButton1", "Vii test peaaknasse testimiseks (F3)", TGlyph::Send);
    SpeedButton2 = ToolButton(Panel1, "SpeedButton2", "Lisa peaaknas asuv test (Ctrl+F12)", TGlyph::AddMain);
    SpeedButton7 = ToolButton(Panel1, "SpeedButton7", "Tühista (Ctrl+Z)", TGlyph::Undo);
    SpeedButton8 = ToolButton(Panel1, "SpeedButton8", "Taasta (Ctrl+Y)", TGlyph::Redo);
    SpeedButton3 = ToolButton(Panel1, "SpeedButton3", "Lõikka (Ctrl+X)", TGlyph::Cut);
    SpeedButton4 = ToolButton(Panel1, "SpeedButton4", "Kopeeri (Ctrl+C)", TGlyph::Copy);
    SpeedButton5 = ToolButton(Panel1, "SpeedButton5", "Paigalda (Ctrl+V)", TGlyph::Paste);
    SpeedButton6 = ToolButton(Panel1, "SpeedButton6", "Abi (F1)", TGlyph::Help);
    Panel4 = new QFrame(Panel1);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel4->setLineWidth(1);
    Panel4->setMinimumWidth(120);
    auto* inside = new QHBoxLayout(Panel4);
    inside->setContentsMargins(1, 1, 1, 1);
    ProgressBar = new TMyProgressBar(Panel4);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->SetProgress(50);
    inside->addWidget(ProgressBar);
    // The order here is the order on screen from left to right, which differs from the numbering
    // of the buttons.
    for (QWidget* w :
         std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BitBtn3, BitBtn6, SpeedButton1, SpeedButton2, SpeedButton7,
                                         SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6}) {
        first->addWidget(w);
    }
    // The progress panel is the one item with a stretch factor, so it takes the width the buttons
    // leave over.
    first->addWidget(Panel4, 1);
    lines->addLayout(first);

    auto* second = new QHBoxLayout;
    second->setSpacing(2);
    // FormActivate reads the same two table entries again, so a changed index must be changed in
    // both places.
    Edit2 = CountField(Panel1, "Edit2", ColourTable()[4]);
    Edit3 = CountField(Panel1, "Edit3", ColourTable()[6]);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(kSetDescriptionCapacity);
    for (QLineEdit* e : {Edit2, Edit3, Edit1}) e->setFont(FListFont);
    // The caption before the count takes 9 characters here and 14 in Edit3, which leaves room for
    // 7 and 4 digits.
    Edit2->setFixedWidth(16 * FCharWidth + 8);
    Edit3->setFixedWidth(18 * FCharWidth + 8);
    second->addWidget(Edit2);
    second->addWidget(Edit3);
    second->addWidget(Edit1, 1);
    lines->addLayout(second);

    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    // Handler and button numbers part ways here: SpeedButton1 and SpeedButton2 run BitBtn4Click
    // and BitBtn5Click, while the other buttons have handlers of their own name.
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { BitBtn4Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { BitBtn5Click(); });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
    // These are the widgets of the band that can hold the focus. Filtering them lets the list's
    // keys work from a button and lets the description be committed on leaving the field.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BitBtn3, BitBtn6, Edit1}) {
        w->installEventFilter(this);
    }
}

// Stores the pointer and draws nothing; the set appears at the next FormActivate or UpdateView.
// Null means that there is no set, and the handlers then leave early.
void TTestideHulkDia::SetTestSet(TTooTestidel* set) { FSet = set; }

// Null is allowed: SelectedOrDefault then takes the task type from the set, and DrawTape uses
// kTestTextAlphabet.
void TTestideHulkDia::SetMachine(const TMasin* machine) { FMachine = machine; }

// ---- Activation and the runner ----

bool TTestideHulkDia::event(QEvent* e) {
    // FActive pairs the calls: FormActivate runs once until FormDeactivate has cleared the flag,
    // however many window events arrive in between.
    if (e->type() == QEvent::WindowActivate) {
        // Coming back from another program is no new activation: the runner was left going.
        if (!FActive) FormActivate();
    } else if (e->type() == QEvent::WindowDeactivate) {
        // Only another window of this program stops the runner; another program's does not.
        if (QApplication::activeWindow() != nullptr) FormDeactivate();
    }
    return QDialog::event(e);
}

void TTestideHulkDia::hideEvent(QHideEvent* e) {
    // Hiding must stop the runner even if no deactivation event came first. If one did, FActive is
    // already false and this call does nothing.
    FormDeactivate();
    QDialog::hideEvent(e);
}

void TTestideHulkDia::FormActivate() {
    FActive = true;
    QGuiApplication::setApplicationName(QStringLiteral("Testide Hulk"));
    // The colour table may have been filled after the window was made.
    Colour(Edit2, ColourTable()[4]);
    Colour(Edit3, ColourTable()[6]);
    // Without a set the window still counts as active, so the later FormDeactivate restores the
    // application name.
    if (!FSet) return;
    // The display name is a part of a native path, or the untitled name in plain ASCII.
    setWindowTitle(QStringLiteral("Testide Hulk - ") + PathToQ(FSet->DisplayName()));
    if (!(windowState() & Qt::WindowMaximized)) setWindowState(windowState() | Qt::WindowMaximized);
    const bool tapes = FSet->TaskType() >= 3;
    // The heights add up the lines of the two drawing forms. With a character height of 16 a
    // numeric row is 3 + 21 + 21 + 3 = 48. A tape row is 3, two tape boxes of 36, two lines of 21
    // and 4 to spare, 121 in all. Moving anything in DrawNumericForm or DrawConfigurationForm
    // means changing these too.
    DrawGrid1->SetRowHeight(tapes ? 6 * FCharHeight + 25 : 2 * FCharHeight + 16);
    FNumberX = FCharWidth / 2;
    // Centres the row number vertically, so it has to follow SetRowHeight: 48 and a character
    // height of 16 give 16.
    FNumberY = (DrawGrid1->RowHeight() - FCharHeight) / 2;
    // Also shows or hides the list, which the choice of focus at the end depends on.
    UpdateView();
    ShowDescription();
    // Set before RunPending, so a test that finishes during that call already refreshes the
    // window.
    FSet->OnTestDone = [this](TTooTestidel&) { UpdateView(); };
    FSet->RunPending();
    if (!DrawGrid1->isHidden()) {
        DrawGrid1->setFocus(Qt::ActiveWindowFocusReason);
    } else {
        Edit1->setFocus(Qt::ActiveWindowFocusReason);
    }
}

void TTestideHulkDia::FormDeactivate() {
    // Deactivation and hiding can both lead here for one closing; the second call must not commit
    // and pause again.
    if (!FActive) return;
    FActive = false;
    // The description is committed while the set is still at hand, whichever way the window is
    // left.
    Edit1Exit();
    // The next FormActivate calls RunPending, which takes up the tests that are still waiting.
    if (FSet) FSet->Pause();
    QGuiApplication::setApplicationName(QStringLiteral("Vivuriz Orado"));
}

void TTestideHulkDia::FormResize() {
    // The 2 stands for the grid lines right of the two columns, so the second one ends at the
    // viewport's edge: a width of 620 and a number column of 24 give 594, and 24 + 1 + 594 + 1 is
    // 620.
    DrawGrid1->SetColWidth(1, std::max(0, DrawGrid1->ClientWidth() - DrawGrid1->ColWidth(0) - 2));
}

// Brings the list, buttons, progress bar and counters in line with the set. Handlers that change
// the set call it afterwards, and so does each finished test while the window runs them.
void TTestideHulkDia::UpdateView() {
    if (!FSet) return;
    const int count = FSet->Count();
    // The list cannot have zero rows and is not told about the empty set, so its row is reset by
    // hand. Otherwise an old row would still be current when tests are added again.
    if (count == 0) DrawGrid1->SetRow(0);
    const bool shown = count > 0;
    DrawGrid1->setVisible(shown);
    // These commands need a test to work on. Adding and pasting stay enabled because they can fill
    // an empty set.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn2, BitBtn3, SpeedButton1, SpeedButton3, SpeedButton4}) {
        w->setEnabled(shown);
    }
    // Also pulls the current row and the selection back inside when tests were removed from the
    // end.
    if (shown) DrawGrid1->SetRowCount(count);
    ProgressBar->SetMaxValue(count);
    ProgressBar->SetProgress(FSet->Passed() + FSet->Failed());
    Edit2->setText(S(" Läbitud ") + QString::number(FSet->Passed()));
    Edit3->setText(S(" Läbi Kukutud ") + QString::number(FSet->Failed()));
    SpeedButton7->setEnabled(FSet->CanUndo());
    SpeedButton8->setEnabled(FSet->CanRedo());
    DrawGrid1->viewport()->update();
}

// ---- The description ----

void TTestideHulkDia::Edit1Exit() {
    // The command handlers call this first, so text still being typed reaches the set before the
    // command acts on it.
    if (!FSet) return;
    FSet->SetDescription(FromQ(Edit1->text()));
    // Read back so that the field shows what the set holds, even if that differs from what was
    // typed.
    Edit1->setText(ToQ(FSet->Description()));
    UpdateView();
}

bool TTestideHulkDia::eventFilter(QObject* watched, QEvent* e) {
    // Keys typed in the description are not tried as list commands, so Delete, Ctrl+C and Ctrl+Z
    // keep their usual meaning for text.
    if (watched == Edit1) {
        if (e->type() == QEvent::FocusOut) {
            // The event is passed on after the commit, because the field needs it to end its own
            // focus handling.
            Edit1Exit();
        } else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Edit1Exit();
                return true;
            }
        }
        return QDialog::eventFilter(watched, e);
    }
    // With a button focused, Ins, F2 and the other command keys go through the same table as in
    // the list. A key the table refuses still reaches the button, so Space can press it.
    if (e->type() == QEvent::KeyPress && DrawGrid1KeyDown(*static_cast<QKeyEvent*>(e))) return true;
    return QDialog::eventFilter(watched, e);
}

// ---- Commands ----

bool TTestideHulkDia::ListShown() const { return !DrawGrid1->isHidden(); }

// Callers must have checked FSet. List rows count from 0 and test positions from 1, so row 0 is
// test 1; the handlers below convert in the same way.
TestRecord TTestideHulkDia::SelectedOrDefault() const {
    if (ListShown() && FSet->Count() > 0) return FSet->GetTest(DrawGrid1->Row() + 1);
    // With no test to start from, the loaded machine's task type decides the form of the new one;
    // the set's own type is the substitute.
    return DefaultTest(FMachine ? FMachine->TaskType : FSet->TaskType());
}

void TTestideHulkDia::InsertAfterSelected(const TestRecord& test) {
    // The list is hidden when the set is empty, so there is no selected row to insert after and
    // the test becomes the first.
    if (!ListShown()) {
        FSet->InsertTest(1, test);
        UpdateView();
        return;
    }
    const int r = DrawGrid1->Row();
    const int before = FSet->Count();
    // With row 2 selected, which is test 3, the new test goes to position 4 and is shown in row 3.
    FSet->InsertTest(r + 2, test);
    // The list must learn the new count before SetRow: after the last row, r + 1 would otherwise
    // be clamped back to r.
    UpdateView();
    // The new test becomes the selected one; a refused test leaves the selection where it was.
    if (FSet->Count() > before) DrawGrid1->SetRow(r + 1);
}

void TTestideHulkDia::BitBtn1Click() {
    Edit1Exit();
    if (!FSet || !EnterTest) return;
    TestRecord test = SelectedOrDefault();
    // EnterTest works on a local copy, so a false answer leaves the set as it was.
    if (!EnterTest(test)) return;
    InsertAfterSelected(test);
}

void TTestideHulkDia::BitBtn2Click() {
    Edit1Exit();
    if (!FSet) return;
    // Both ends are included: selected rows 1 to 3 remove tests 2 to 4.
    FSet->RemoveTests(DrawGrid1->SelectionTop() + 1, DrawGrid1->SelectionBottom() + 1);
    UpdateView();
}

void TTestideHulkDia::BitBtn3Click() {
    Edit1Exit();
    // An empty set has no test to edit, whatever key asked for it.
    if (!FSet || FSet->Count() == 0 || !EnterTest) return;
    // Kept from before EnterTest runs, so the result replaces the test that was read even if the
    // selection has changed since.
    const int position = DrawGrid1->Row() + 1;
    TestRecord test = FSet->GetTest(position);
    if (!EnterTest(test)) return;
    FSet->ReplaceTest(position, test);
    UpdateView();
}

void TTestideHulkDia::BitBtn6Click() {
    Edit1Exit();
    // The result code tells the caller of the dialog that no test was sent; BitBtn4Click ends with
    // Accepted instead.
    done(QDialog::Rejected);
}

void TTestideHulkDia::BitBtn4Click() {
    Edit1Exit();
    if (!FSet || FSet->Count() == 0) return;
    // Stored before done(), so the test is ready when the caller sees Accepted. BitBtn5Click
    // inserts from the same field.
    FMainTest = FSet->GetTest(DrawGrid1->Row() + 1);
    done(QDialog::Accepted);
}

void TTestideHulkDia::BitBtn5Click() {
    Edit1Exit();
    if (FSet) InsertAfterSelected(FMainTest);
}

void TTestideHulkDia::SpeedButton7Click() {
    Edit1Exit();
    if (!FSet) return;
    // The commit above comes first, so a description typed but not yet stored is part of the set
    // when the undo runs.
    FSet->Undo();
    ShowDescription();
    UpdateView();
}

void TTestideHulkDia::SpeedButton8Click() {
    Edit1Exit();
    if (!FSet) return;
    FSet->Redo();
    ShowDescription();
    UpdateView();
}

// Callers must have checked FSet.
void TTestideHulkDia::ShowDescription() {
    // An undone or redone description must reach the field, or the next commit would bring the stale text back.
    Edit1->setText(ToQ(FSet->Description()));
    // setText leaves the cursor at the end, which would scroll a long description out of view at
    // its start.
    Edit1->setCursorPosition(0);
}

void TTestideHulkDia::keyPressEvent(QKeyEvent* e) {
    // Esc has no binding here: the window closes by its button or its close box only.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // The base class would close the dialog on this key, so it is not called.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TTestideHulkDia::SpeedButton3Click() {
    Edit1Exit();
    if (!FSet) return;
    FSet->CutTests(DrawGrid1->SelectionTop() + 1, DrawGrid1->SelectionBottom() + 1);
    UpdateView();
}

void TTestideHulkDia::SpeedButton4Click() {
    Edit1Exit();
    // Copying changes nothing that is shown, so no refresh follows beyond the one in Edit1Exit.
    if (FSet) FSet->CopyTests(DrawGrid1->SelectionTop() + 1, DrawGrid1->SelectionBottom() + 1);
}

void TTestideHulkDia::SpeedButton5Click() {
    Edit1Exit();
    if (!FSet) return;
    // For an empty set UpdateView has put the row at 0, so position 1 is passed.
    FSet->PasteTests(DrawGrid1->Row() + 1);
    UpdateView();
}

void TTestideHulkDia::SpeedButton6Click() {
    Edit1Exit();
    Platform().Help->ShowTopic("TMTestimineTH");
}

void TTestideHulkDia::DrawGrid1RowMoved(int from, int to) {
    Edit1Exit();
    if (!FSet) return;
    // The positions are those before the move, as the list reports them; its current row already
    // stands at the target.
    FSet->MoveTest(from + 1, to + 1);
    UpdateView();
}

// Serves both the list and the event filter of the buttons. True means the key was used; false
// leaves it to the widget that received it.
bool TTestideHulkDia::DrawGrid1KeyDown(const QKeyEvent& key) {
    // The mask drops the keypad flag, so Insert and Delete on the numeric keypad match as well.
    const Qt::KeyboardModifiers mods =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool none = mods == Qt::NoModifier;
    // The comparison is exact: Ctrl+C copies, while Ctrl+Shift+C is no command here.
    const bool ctrl = mods == Qt::ControlModifier;
    switch (key.key()) {
        case Qt::Key_Backspace:
            if (mods != Qt::AltModifier) return false;
            SpeedButton7Click();
            return true;
        case Qt::Key_Insert:
            if (none) {
                BitBtn1Click();
            } else if (mods == Qt::ShiftModifier) {
                SpeedButton5Click();
            } else if (ctrl) {
                SpeedButton4Click();
            } else {
                return false;
            }
            return true;
        case Qt::Key_Delete:
            // Shift+Delete and the Alt combinations are passed on instead of removing tests.
            if (!none && !ctrl) return false;
            BitBtn2Click();
            return true;
        case Qt::Key_F1: SpeedButton6Click(); return true;
        case Qt::Key_F2:
            if (!none) return false;
            BitBtn3Click();
            return true;
        case Qt::Key_F3:  // the key the send button's hint names
            if (!none) return false;
            BitBtn4Click();
            return true;
        case Qt::Key_F12:
            if (!ctrl) return false;
            BitBtn5Click();
            return true;
        default: break;
    }
    // The letters are commands with Ctrl alone; the keys handled above have already returned.
    if (!ctrl) return false;
    switch (key.key()) {
        case Qt::Key_C: SpeedButton4Click(); return true;
        case Qt::Key_V: SpeedButton5Click(); return true;
        case Qt::Key_X: SpeedButton3Click(); return true;
        case Qt::Key_Y: SpeedButton8Click(); return true;
        case Qt::Key_Z: SpeedButton7Click(); return true;
        default: return false;
    }
}

// ---- Drawing ----

void TTestideHulkDia::SunkenBorder(QPainter& p, const QRect& box) {
    const QPalette& pal = palette();
    const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    auto line = [&p](int x1, int y1, int x2, int y2, const QColor& c) {
        p.setPen(c);
        p.drawLine(x1, y1, x2, y2);
    };
    // Two frames of one pixel, the outer and then the inner. In each the light edges come after
    // the dark ones, so the top right and bottom left corners end up light.
    line(l, b, l, t, pal.color(QPalette::Dark));
    line(l, t, r, t, pal.color(QPalette::Dark));
    line(r, t, r, b, pal.color(QPalette::Light));
    line(r, b, l, b, pal.color(QPalette::Light));
    line(l + 1, b - 1, l + 1, t + 1, pal.color(QPalette::Shadow));
    line(l + 1, t + 1, r - 1, t + 1, pal.color(QPalette::Shadow));
    line(r - 1, t + 1, r - 1, b - 1, pal.color(QPalette::Midlight));
    line(r - 1, b - 1, l + 1, b - 1, pal.color(QPalette::Midlight));
}

void TTestideHulkDia::Box(QPainter& p, const QRect& box, const QColor& background, const QString& text) {
    SunkenBorder(p, box);
    const QRect inside = box.adjusted(2, 2, -2, -2);
    p.fillRect(inside, background);
    p.save();
    // Cuts off text that is too long for the box. Intersecting keeps the clip the list has set for
    // the cell; replacing it would let a box at the edge draw outside.
    p.setClipRect(inside, Qt::IntersectClip);
    p.setPen(palette().color(QPalette::Text));
    // drawText takes the baseline, so the ascent is added to get from the top of the text to it.
    p.drawText(inside.left() + 1, inside.top() + 1 + p.fontMetrics().ascent(), text);
    p.restore();
}

void TTestideHulkDia::Label(QPainter& p, TPen& pen, const QString& text) {
    const QFontMetrics m = p.fontMetrics();
    // The letter spacing set in FormCreate makes each character FCharWidth wide, so the length
    // gives the background's width without measuring the text.
    p.fillRect(QRect(pen.x + 2, pen.y + 2, FCharWidth * static_cast<int>(text.size()), FCharHeight), pen.labelBack);
    p.setPen(pen.labelText);
    p.drawText(pen.x + 2, pen.y + 2 + m.ascent(), text);
    pen.x += FCharWidth * static_cast<int>(text.size());
}

void TTestideHulkDia::NumberBox(QPainter& p, TPen& pen, const QString& number, int n) {
    // A box of (x, y) to (x + n·w + 4, y + h + 5), the right and bottom edges excluded.
    Box(p, QRect(pen.x, pen.y, n * FCharWidth + 4, FCharHeight + 5), pen.boxBack, number);
    // The step is one character wider than n, of which the borders take 4 pixels. With a width of
    // 8 and n = 6 the box is 52 wide, the pen moves 56 and a gap of 4 remains.
    pen.x += n * FCharWidth + FCharWidth;
}

void TTestideHulkDia::TextBox(QPainter& p, TPen& pen, const QString& text) {
    // The box follows the text's length, so an empty text leaves just the borders, 4 pixels wide.
    NumberBox(p, pen, text, static_cast<int>(text.size()));
}

void TTestideHulkDia::DrawGrid1DrawCell(int col, int row, QPainter& p, const QRect& rect, bool selected) {
    // The list has at least one row even for an empty set, and its count can lag behind the set
    // until UpdateView runs, so a row may have no test.
    if (!FSet || FSet->Count() == 0 || row >= FSet->Count()) return;
    const QPalette& pal = palette();
    p.setFont(FListFont);
    // QRect's right() and bottom() are the last pixels inside; R and B are one past them.
    const int L = rect.left(), T = rect.top(), R = rect.right() + 1, B = rect.bottom() + 1;
    if (col == 0) {
        p.fillRect(rect, pal.color(QPalette::Button));
        p.setPen(pal.color(QPalette::Dark));
        p.drawLine(R - 1, T + 1, R - 1, B - 1);
        p.drawLine(R - 1, B - 1, L, B - 1);
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(L, B - 1, L, T);
        p.drawLine(L, T, R, T);
        p.setPen(pal.color(QPalette::ButtonText));
        p.drawText(L + FNumberX + 1, T + FNumberY + p.fontMetrics().ascent(), QString::number(row + 1));
        return;
    }
    TPen pen;
    if (selected) {
        pen.labelBack = pal.color(QPalette::Highlight);
        pen.labelText = pal.color(QPalette::HighlightedText);
        p.fillRect(rect, pen.labelBack);
    } else {
        pen.labelBack = pal.color(QPalette::Button);
        pen.labelText = pal.color(QPalette::ButtonText);
        p.setPen(pal.color(QPalette::Base));
        // A one-pixel outline covers one pixel more than the rectangle's width and height, so the
        // rectangle is shrunk to stay inside the cell.
        p.drawRect(rect.adjusted(0, 0, -1, -1));
        p.fillRect(QRect(QPoint(L + 1, T + 1), QPoint(R - 2, B - 2)), pen.labelBack);
    }
    // FormActivate picks the row height by the same condition; the two must agree or the form will
    // not fit its row.
    if (FSet->TaskType() >= 3) {
        DrawConfigurationForm(p, rect, row + 1, pen);
    } else {
        DrawNumericForm(p, rect, row + 1, pen);
    }
}

void TTestideHulkDia::DrawNumericForm(QPainter& p, const QRect& rect, int position, TPen& pen) {
    const QPalette& pal = palette();
    const int code = FSet->GetVerdictCode(position);
    const TestRecord test = FSet->GetTest(position);
    pen.x = rect.left() + 3;
    pen.y = rect.top() + 3;
    pen.boxBack = pal.color(QPalette::Base);
    // Code 4 marks a test that could not be understood, so there are no numbers to show, just the
    // time fields and the verdict.
    if (code != 4) {
        const NumberTuple numbers = FSet->GetNumbers(position);
        // The last number is the expected result and those before it are the arguments. A count of
        // 3 gives n = 2: x1, x2 and then f(x1,x2)= with the number at index 2. The count is
        // limited to kMaxTupleNumbers to keep the index inside the array, and a count of 0 gives n
        // = 0.
        const int n = std::max(0, std::min<int>(numbers.Count, kMaxTupleNumbers) - 1);
        QString names;
        for (int i = 1; i <= n; ++i) {
            Label(p, pen, QStringLiteral("x%1=").arg(i));
            NumberBox(p, pen, QString::number(numbers.Numbers[static_cast<std::size_t>(i - 1)]), 9);
            if (i > 1) names += QLatin1Char(',');
            names += QStringLiteral("x%1").arg(i);
        }
        // With a single number there are no arguments and the label reads f()=.
        if (numbers.Count > 0) {
            Label(p, pen, QStringLiteral("f(") + names + QStringLiteral(")="));
            NumberBox(p, pen, QString::number(numbers.Numbers[static_cast<std::size_t>(n)]), 9);
        }
    }
    Label(p, pen, QStringLiteral("Ajapiir="));
    NumberBox(p, pen, QString::number(test.TimeLimit), 6);
    // Until the test has run, the time box and the verdict box after it take the plain button
    // colour.
    if (code == 0) pen.boxBack = pal.color(QPalette::Button);
    Label(p, pen, QStringLiteral("Ajakulu="));
    // A test that has not been run has used no time worth showing.
    NumberBox(p, pen, code == 0 ? QString() : QString::number(FSet->GetTimeUsed(position)), 6);
    // Code 4 keeps the base colour here, whereas DrawConfigurationForm asks VerdictColour for it
    // too.
    if (code >= 1 && code <= 3) pen.boxBack = FromBgr(VerdictColour(code));
    TextBox(p, pen, VerdictLabel(code));
    pen.x = rect.left() + 3;
    // The first line starts 3 below the top and its boxes are FCharHeight + 5 high, so this places
    // the second directly beneath.
    pen.y = rect.top() + 8 + FCharHeight;
    TextBox(p, pen, ToQ(FSet->GetVerdictText(position)));
}

void TTestideHulkDia::EnsureMarkerCells(int m) {
    // The strip of pale arrows, one per cell, is shared by the tapes of all rows and changes when
    // the number of cells does, mostly after a resize.
    if (m == FMarkerCells) return;
    const int w = FCharWidth;
    QImage strip(m * w, FCharHeight, QImage::Format_RGB32);
    strip.fill(palette().color(QPalette::Button));
    {
        // The block ends this painter before the image is assigned below; copying an image that is
        // still being painted on would force a deep copy.
        QPainter p(&strip);
        // Keeps the cells already drawn. A narrower strip cuts them off at the right, and a wider
        // one needs arrows for the added cells alone.
        p.drawImage(0, 0, FMarkerStrip);
        if (m > FMarkerCells) {
            const QColor face = palette().color(QPalette::Button);
            FPainter.ArrowIcon(face, face, Qt::black, 0.2, 0.15, 0.7);
            for (int cell = FMarkerCells; cell < m; ++cell) FPainter.Render(cell * w, 0, p);
        }
    }
    FMarkerStrip = strip;
    if (m > FMarkerCells) {
        // The painter keeps the icon it was last given. DrawTape draws the head with it, so the
        // red arrow must be set again after the pale ones.
        FPainter.ArrowIcon(Qt::red, palette().color(QPalette::Button), Qt::black, 0, 0, 1);
    }
    FMarkerCells = m;
}

void TTestideHulkDia::DrawTape(QPainter& p, const QRect& inner, const TestTape& tape, int head, int m,
                               const QColor& background) {
    const int w = FCharWidth;
    const int h = FCharHeight;
    p.drawImage(inner.left(), inner.top(), FMarkerStrip, 0, 0, m * w, h);
    // The head is a cell index from 0. If it lies beyond the cells shown, the arrow falls outside
    // the cell's clip and does not appear.
    FPainter.Render(inner.left() + w * head, inner.top(), p);
    const QRect text(inner.left(), inner.top() + h, m * w, h);
    p.fillRect(text, background);
    p.setPen(palette().color(QPalette::Text));
    const std::string alphabet = FMachine ? FMachine->BlankAlphabet : std::string(kTestTextAlphabet);
    p.drawText(text.left(), text.top() + p.fontMetrics().ascent(), ToQ(SymbolsToText(alphabet, tape.data(), m)));
}

void TTestideHulkDia::DrawConfigurationForm(QPainter& p, const QRect& rect, int position, TPen& pen) {
    const QPalette& pal = palette();
    const int L = rect.left(), T = rect.top(), R = rect.right() + 1;
    const int w = FCharWidth;
    const int h = FCharHeight;
    const int code = FSet->GetVerdictCode(position);
    const TestRecord test = FSet->GetTest(position);
    // Rounds up so that the tape reaches the right edge, with its last cell possibly cut off. A
    // cell 594 wide with characters of 8 gives (589 + 7) / 8 = 74, and 74 * 8 = 592 covers the 589
    // pixels. The box's right border then lies outside the clip, so the tape seems to run on.
    const int m = std::clamp((R - L - 5 + w - 1) / w, 0, kMaxShownCells);
    EnsureMarkerCells(m);
    if (m == 0) return;

    // Holds two text lines, the arrows and the symbols, within a border of 2 pixels: 2 * 16 + 4 =
    // 36 for a character height of 16.
    const QRect b1(QPoint(L + 3, T + 3), QPoint(L + 7 + m * w - 1, T + 7 + 2 * h - 1));
    const QRect i1(b1.left() + 2, b1.top() + 2, m * w, h);
    DrawTape(p, i1, test.AnswerTape, test.AnswerHead, m, FromBgr(ColourTable()[3]));
    SunkenBorder(p, b1);
    // Same size as the first box and directly below it; the first shows the answer, this one the
    // initial tape.
    const QRect b2(QPoint(b1.left(), b1.bottom() + 1), QPoint(b1.right(), b1.bottom() + 1 + 4 + 2 * h - 1));
    const QRect i2(b2.left() + 2, b2.top() + 2, m * w, h);
    DrawTape(p, i2, test.InitialTape, test.InitialHead, m, pal.color(QPalette::Base));
    SunkenBorder(p, b2);

    pen.x = L + 3;
    pen.y = b2.bottom() + 1;
    pen.boxBack = pal.color(QPalette::Base);
    Label(p, pen, S("(1.Konf.-Õige vastus;2.Konf.-Algandmed) Ajapiir="));
    NumberBox(p, pen, QString::number(test.TimeLimit), 6);
    if (code == 0) pen.boxBack = pal.color(QPalette::Button);
    Label(p, pen, QStringLiteral("Ajakulu="));
    NumberBox(p, pen, code == 0 ? QString() : QString::number(FSet->GetTimeUsed(position)), 6);
    // Each code but 0 gets its verdict colour, including 4.
    if (code != 0) pen.boxBack = FromBgr(VerdictColour(code));
    TextBox(p, pen, VerdictLabel(code));
    pen.x = L + 3;
    // One line further down, by the height of a box, FCharHeight + 5.
    pen.y = b2.bottom() + 1 + 5 + h;
    TextBox(p, pen, ToQ(FSet->GetVerdictText(position)));
}

}  // namespace lindar
