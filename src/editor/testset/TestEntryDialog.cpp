// The common part of the test entry dialogs: frames, buttons, keys, help and the width-only resizing.
#include "editor/testset/TestEntryDialog.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/machine/Masin.h"
#include "core/platform/Platform.h"
#include "editor/platform/QtText.h"
#include "editor/tapeview/KonfiguratsiooniKontroll.h"

namespace lindar {
namespace {

constexpr int kMargin = 8;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;

// Qt reports the main Enter key as Key_Return and the one on the number pad as Key_Enter; both
// count.
bool IsEnter(const QKeyEvent& key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

}  // namespace

QFont TestEntryBoxFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

QFont TestEntryFrameFont() { return QFont(QStringLiteral("Courier New"), 10, QFont::Bold); }

TTestEntryDialog::TTestEntryDialog(MachineSource machine, std::string helpTopic, int designedHeight, QWidget* parent)
    : QDialog(parent), FMachine(std::move(machine)), FHelpTopic(std::move(helpTopic)) {
    setWindowTitle(QStringLiteral("Testi sisestamine"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(kTestEntryClientWidth, designedHeight);
    // Equal minimum and maximum heights pin the height, while the width stays free to grow.
    setMinimumHeight(designedHeight);
    setMaximumHeight(designedHeight);

    ConfigurationBox = new QGroupBox(QStringLiteral(" Testi konfiguratsioonide kujul sisestamine "), this);
    ScrollBox1 = new QScrollArea(ConfigurationBox);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The content takes exactly the size its layout asks for, so wide frames are not squeezed into
    // the scroll box but scrolled.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    StaticText1 = new QLabel(QStringLiteral(" Õigele vastusele vastav konfiguratsioon "), content);
    StaticText2 = new QLabel(QStringLiteral(" Masinale ette antav konfiguratsioon "), content);
    TKonfiguratsioon** frames[] = {&Konfiguratsioon1, &Konfiguratsioon2};
    QLabel* texts[] = {StaticText1, StaticText2};
    for (int i = 0; i < 2; ++i) {
        texts[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto* frame = new TKonfiguratsioon(content);
        frame->setObjectName(i == 0 ? QStringLiteral("Konfiguratsioon1") : QStringLiteral("Konfiguratsioon2"));
        frame->SetFont(TestEntryFrameFont());
        frame->SetCellCount(1000);
        column->addWidget(texts[i], 0, Qt::AlignLeft);
        column->addWidget(frame, 0, Qt::AlignLeft);
        *frames[i] = frame;
    }
    ScrollBox1->setWidget(content);
    // The scroll box shows both frames whole in height, with its scroll bar below them.
    const int scrollHeight = content->sizeHint().height() + ScrollBox1->horizontalScrollBar()->sizeHint().height() +
                             2 * ScrollBox1->frameWidth();
    // The width is 537 - 32 = 505 pixels: the configuration box, 8 in from each side of the
    // dialog, less 8 again on each side within it.
    ScrollBox1->setGeometry(kMargin, 20, kTestEntryClientWidth - 4 * kMargin, scrollHeight);

    BitBtn1 = new QPushButton(QStringLiteral("Kinnita"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Ctrl+Enter"));
    BitBtn2 = new QPushButton(QStringLiteral("Tühista"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Esc"));
    BitBtn3 = new QPushButton(QStringLiteral("Abi"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3}) {
        // The x of 0 is provisional: FormResize spreads the buttons. With a designed height of 307
        // the top is 307 - 8 - 30 = 269, and it stays there because the height is fixed.
        button->setGeometry(0, designedHeight - kMargin - kButtonHeight, kButtonWidth, kButtonHeight);
    }
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TTestEntryDialog::BitBtn3Click);
}

// Key presses go first to the focused control, so the filter sits on each child, nested ones
// included, rather than on the dialog. Controls made after this call are not watched.
void TTestEntryDialog::WatchKeys() {
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

// The button is asked after the commit, since committing can uncover a fault and disable it. If it
// is disabled, the dialog stays open with the edits already taken.
void TTestEntryDialog::Confirm() {
    CommitEdits();
    if (BitBtn1->isEnabled()) accept();
}

void TTestEntryDialog::BitBtn3Click() {
    CommitEdits();
    Platform().Help->ShowTopic(FHelpTopic);
}

void TTestEntryDialog::ShowTape(TKonfiguratsioon& frame, const TestTape& tape, std::int32_t head) {
    frame.SetText(TapeToText(Machine().BlankAlphabet, tape));
    frame.SetHeadCell(head);
}

void TTestEntryDialog::ReadTape(TKonfiguratsioon& frame, TestTape& tape) {
    // The frame lets only the machine's characters through, so every character is found.
    TextToTape(Machine().BlankAlphabet, frame.GetText(), tape);
}

void TTestEntryDialog::ShowBothTapes() {
    ShowTape(*Konfiguratsioon1, FTest.AnswerTape, FTest.AnswerHead);
    ShowTape(*Konfiguratsioon2, FTest.InitialTape, FTest.InitialHead);
}

// Done at every opening, because the dialogs are reused and FMachine may by then give another
// machine with other characters.
void TTestEntryDialog::PrepareFrames() {
    for (TKonfiguratsioon* frame : {Konfiguratsioon1, Konfiguratsioon2}) {
        frame->SetAllowedChars(Machine().BlankAlphabet);
        frame->SetFirstCell(0);
        frame->SetOffTapeCells(0);
    }
}

void TTestEntryDialog::ScrollToLeftEnd() { ScrollBox1->horizontalScrollBar()->setValue(0); }

// Button centres go to one, two and three quarters of the width: at 800 the 100 wide buttons start
// at 150, 350 and 550. The configuration box is resized first because the error box's right edge
// and the scroll box's width are worked out from it. The floor of 1 keeps a width from reaching
// zero or below.
void TTestEntryDialog::FormResize(QWidget* errorBox, QWidget* errorField) {
    const int w = width();
    BitBtn1->move(w / 4 - BitBtn1->width() / 2, BitBtn1->y());
    BitBtn2->move(BitBtn1->x() + w / 4, BitBtn2->y());
    BitBtn3->move(BitBtn2->x() + w / 4, BitBtn3->y());
    QGroupBox& box = *ConfigurationBox;
    box.resize(std::max(1, w - 2 * box.x()), box.height());
    const int right = box.x() + box.width();
    errorBox->resize(std::max(1, right - errorBox->x()), errorBox->height());
    errorField->resize(std::max(1, errorBox->width() - 2 * errorField->x()), errorField->height());
    ScrollBox1->resize(std::max(1, box.width() - 2 * ScrollBox1->x()), ScrollBox1->height());
}

void TTestEntryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored. Refilling from FTest then would overwrite text typed but not yet committed.
    if (event->spontaneous()) return;
    Tag = 1;
    FormActivate();
}

void TTestEntryDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Minimizing leaves the dialog open, so Tag stays 1; a hide asked for by the program, as
    // accept and reject do, sets it to 0.
    if (!event->spontaneous()) Tag = 0;
}

void TTestEntryDialog::keyPressEvent(QKeyEvent* event) {
    // Enter alone belongs to the field it is typed in; it never confirms the dialog.
    if (IsEnter(*event)) {
        // QDialog's own handler would press the default button on Enter, so the event ends here.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TTestEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // The bit test lets Shift or the number pad's own modifier accompany Ctrl. Escape below
        // demands no modifier at all.
        if (IsEnter(key) && (key.modifiers() & Qt::ControlModifier)) {
            Confirm();
            // Swallowed even when Confirm leaves the dialog open, so the field does not act on the
            // same Enter as well.
            return true;
        }
        if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace lindar
