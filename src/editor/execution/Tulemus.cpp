// The result dialog: two headed boxes with the stop reason and the comment, and a close button.
#include "editor/execution/Tulemus.h"

#include <QAbstractTextDocumentLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "core/execution/Situatsioon.h"
#include "core/settings/Seaded.h"
#include "editor/platform/BgrColour.h"
#include "editor/platform/QtText.h"

namespace lindar {
namespace {

// The client area is laid out by hand in pixels. The boxes take 6 + 126 + 6 + 126 = 264 of the 312
// in height, and the button starts at 312 - 6 - 34 = 272.
constexpr int kClientWidth = 358;
constexpr int kClientHeight = 312;
constexpr int kMargin = 6;
constexpr int kBoxHeight = 126;
constexpr int kHeadingHeight = 28;
constexpr int kHintCapacity = 255;

// The size is given in pixels, not points, because the boxes and heading bars have fixed pixel
// heights that the text has to fit.
QFont BoxFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(true);
    return font;
}

// Lets a combination such as Shift+X close the dialog on the X and not already on the Shift.
bool IsModifierOnly(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

}  // namespace

// Builds the controls once; FillFromSituation later changes just the texts, the colour of Memo2
// and the focus, so the same dialog can be shown again and again.
TTulemusDialoog::TTulemusDialoog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TulemusDialoog"));
    setWindowTitle(QStringLiteral("Masina töö tulemus"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);

    const QString headings[] = {QStringLiteral("Põhjus, miks Vivuriz oradoa töö seiskus"),
                                QStringLiteral("Kommentaar töö tulemuse kohta")};
    // Addresses of the member pointers, so that one loop can build both boxes and still store the
    // widgets in their named fields.
    QLabel** headingFields[] = {&Heading1, &Heading2};
    QTextEdit** memos[] = {&Memo1, &Memo2};
    for (int i = 0; i < 2; ++i) {
        auto* box = new QFrame(this);
        box->setFrameStyle(QFrame::Panel | QFrame::Raised);
        box->setLineWidth(2);
        // The first box starts at 6, the second at 6 + 126 + 6 = 138.
        const int top = kMargin + i * (kBoxHeight + kMargin);
        box->setGeometry(kMargin, top, kClientWidth - 2 * kMargin, kBoxHeight);
        const int inner = box->width() - 2 * box->frameWidth();

        QLabel* heading = new QLabel(headings[i], box);
        heading->setFont(BoxFont());
        heading->setAlignment(Qt::AlignCenter);
        // A label normally leaves its background to the parent; without this the highlight colour
        // set below would not be painted.
        heading->setAutoFillBackground(true);
        QPalette colours = heading->palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
        colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
        heading->setPalette(colours);
        heading->setGeometry(box->frameWidth(), box->frameWidth(), inner, kHeadingHeight);
        *headingFields[i] = heading;

        // MakeMemo returns a widget without a parent. Setting the box as parent right away hands
        // over ownership, so the memo is deleted with the dialog.
        QTextEdit* memo = MakeMemo();
        memo->setParent(box);
        // The memo gets what the heading leaves of the box: with a frame of 2 that is 126 - 4 - 28
        // = 94 pixels in height.
        memo->setGeometry(box->frameWidth(), box->frameWidth() + kHeadingHeight, inner,
                          kBoxHeight - 2 * box->frameWidth() - kHeadingHeight);
        *memos[i] = memo;
    }
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo2->setObjectName(QStringLiteral("Memo2"));

    BitBtn1 = new QPushButton(QStringLiteral("Sulge Aken"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry((kClientWidth - 110) / 2, kClientHeight - kMargin - 34, 110, 32);
    // The button has the filter as well, because it usually holds the focus and would act on few
    // keys by itself.
    BitBtn1->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

QTextEdit* TTulemusDialoog::MakeMemo() {
    auto* memo = new QTextEdit;
    memo->setReadOnly(true);
    memo->setAcceptRichText(false);
    memo->setFont(BoxFont());
    memo->setLineWrapMode(QTextEdit::WidgetWidth);
    // A word longer than the line is broken inside, so no text runs past the right edge, where
    // there is no scroll bar to reach it.
    memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Reachable by the mouse (to select and copy) but not by Tab.
    memo->setFocusPolicy(Qt::ClickFocus);
    memo->installEventFilter(this);
    return memo;
}

QString TTulemusDialoog::FillFromSituation(const TSituatsioon& situation) {
    // The dialog is reused, and a click may have left the focus in a memo during the previous use.
    BitBtn1->setFocus();
    Memo1->setPlainText(ToQ(situation.StopReason()));
    QPalette colours = Memo2->palette();
    colours.setColor(QPalette::Base, FromBgr(VerdictColour(situation.VerdictKind())));
    Memo2->setPalette(colours);
    Memo2->setPlainText(ToQ(situation.Comment()));

    // Must come after the new text is set, as the lines are read from the layout of Memo2.
    const QStringList lines = DisplayLines(*Memo2);
    QString hint = lines.mid(0, 3).join(QLatin1Char('\r'));
    // Cutting comes before the removal of trailing CRs because the cut can itself leave one at the
    // end: 254 characters followed by a CR fill the 255 exactly.
    hint.truncate(kHintCapacity);
    while (hint.endsWith(QLatin1Char('\r'))) hint.chop(1);
    return hint;
}

QStringList TTulemusDialoog::DisplayLines(QTextEdit& memo) const {
    QTextDocument& document = *memo.document();
    // Until the dialog is first shown the memo's viewport has not taken its size; lay the text out at the
    // width it will have, which is the width the memo wraps at once shown.
    const int width = memo.isVisible() ? memo.viewport()->width() : memo.width() - 2 * memo.frameWidth();
    // Wrapping depends on this width, so it has to be set before any line is read.
    document.setTextWidth(width);
    document.documentLayout()->documentSize();  // finishes the layout
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const QTextLayout* layout = block.layout();
        // A block without laid-out lines still counts as one line, which keeps blank paragraphs in
        // the result.
        if (!layout || layout->lineCount() == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            // The line's start and length count within its own block, which is why they index the
            // block's text and not that of the whole document.
            const QTextLine line = layout->lineAt(i);
            // The blank at which a line was wrapped is not part of what it shows.
            QString shown = text.mid(line.textStart(), line.textLength());
            while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
            lines << shown;
        }
    }
    return lines;
}

bool TTulemusDialoog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == Memo1 || watched == Memo2 || watched == BitBtn1)) {
        // Any key closes the dialog; a modifier alone is only the start of a key.
        if (!IsModifierOnly(static_cast<QKeyEvent*>(event)->key())) {
            accept();
            // The key ends here. Passed on, Escape would reach QDialog and reject, and a key on
            // the button could act a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Runs on each show, so a dialog that was moved during one use is centred again at the next. Half
// of its own size is taken off the screen's centre to get the top left corner.
void TTulemusDialoog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

}  // namespace lindar
