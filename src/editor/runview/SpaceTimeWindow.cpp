// The space-time diagram window and its canvas.
#include "editor/runview/SpaceTimeWindow.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>

#include "core/execution/Situatsioon.h"
#include "core/machine/Teated.h"
#include "core/platform/FileIO.h"
#include "core/platform/Platform.h"
#include "editor/mainwindow/StandardDialogs.h"
#include "editor/platform/QtText.h"
#include "editor/runview/RunViewSource.h"

namespace lindar {

// Paints the picture scaled by the zoom, the head as a dot where cells are big enough, and a frame around
// the current row; a press on a row reports it.
class TSpaceTimeCanvas : public QWidget {
public:
    explicit TSpaceTimeCanvas(TSpaceTimeWindow& window) : QWidget(&window), FWindow(window) {
        setObjectName(QStringLiteral("Canvas"));
        setCursor(Qt::PointingHandCursor);
    }
    int Zoom() const { return FWindow.ZoomBox->value(); }
    // Must be called after the image or the zoom changes; the scroll area derives its scroll range
    // from this fixed size. A null image gives an empty canvas.
    void Fit() { setFixedSize(FWindow.FImage.size() * Zoom()); }
    // The top of a row, in the canvas.
    int RowTop(int row) const { return row * Zoom(); }

protected:
    // Paints just the rows that the exposed rectangle touches, so scrolling a tall picture stays
    // cheap.
    void paintEvent(QPaintEvent* event) override {
        QPainter p(this);
        const QImage& image = FWindow.FImage;
        if (image.isNull()) return;
        const int z = Zoom();
        const QRect dirty = event->rect();
        // At zoom 4 an exposed strip from y = 10 to 29 gives rows 2 to 7. The clamps keep the
        // range inside the image, and an empty range returns below.
        const int firstRow = std::max(0, dirty.top() / z), lastRow = std::min(image.height() - 1, dirty.bottom() / z);
        if (firstRow > lastRow) return;
        const QRect source(0, firstRow, image.width(), lastRow - firstRow + 1);
        // Source and target both start on a row boundary, so each image pixel becomes a z by z
        // square and partial repaints line up with each other.
        p.drawImage(QRect(0, firstRow * z, image.width() * z, source.height() * z), image, source);
        const SpaceTimePicture& picture = FWindow.FPicture;
        // The dot is 0.4 of a cell wide, 1.6 pixels at zoom 4; below that it would be too small to
        // see.
        if (z >= 4) {
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            for (int row = firstRow; row <= lastRow; ++row) {
                const int column = picture.HeadColumns[static_cast<std::size_t>(row)];
                p.drawEllipse(QRectF(column * z + z * 0.3, row * z + z * 0.3, z * 0.4, z * 0.4));
            }
        }
        // The frame runs one pixel above the row and one below it, so it does not cover the row's
        // own cells. The current row is -1 until the first update, which fails this test.
        if (const int row = FWindow.FCurrentRow; row >= firstRow && row <= lastRow) {
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::black, 1, Qt::DashLine));
            p.drawRect(0, row * z - 1, width() - 1, z + 1);
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || FWindow.FImage.isNull()) return;
        // The reverse of RowTop: y = 201 at zoom 4 is row 50.
        const int row = static_cast<int>(event->position().y()) / Zoom();
        if (row >= 0 && row < FWindow.FImage.height()) FWindow.RowClicked(row);
    }

private:
    TSpaceTimeWindow& FWindow;
};

// Qt::Window makes this a window of its own even when it has a parent.
TSpaceTimeWindow::TSpaceTimeWindow(TRunViewSource& source, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("SpaceTimeWindow"));
    setWindowTitle(QStringLiteral("Aegruumi Diagramm"));
    resize(520, 560);
    auto* column = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    const auto box = [this, bar](const char* name, const char* caption, int min, int max, int value) {
        bar->addWidget(new QLabel(QString::fromUtf8(caption), this));
        auto* spin = new QSpinBox(this);
        spin->setObjectName(QString::fromLatin1(name));
        // The range must be set before the value: a new spin box allows 0 to 99 and would cut a
        // larger starting value.
        spin->setRange(min, max);
        spin->setValue(value);
        bar->addWidget(spin);
        return spin;
    };
    RowsBox = box("RowsBox", "Ridu kõige rohkem:", 2, 10000, kDefaultSpaceTimeRows);
    ZoomBox = box("ZoomBox", "Suurendus:", 1, 16, 4);
    bar->addStretch(1);
    SaveButton = new QPushButton(QStringLiteral("Salvesta PNG..."), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    bar->addWidget(SaveButton);
    column->addLayout(bar);
    Legend = new QLabel(this);
    Legend->setObjectName(QStringLiteral("Legend"));
    column->addWidget(Legend);
    Extent = new QLabel(this);
    Extent->setObjectName(QStringLiteral("Extent"));
    column->addWidget(Extent);
    Scroller = new QScrollArea(this);
    // The same widget under two types: Canvas is the public QWidget, FCanvas gives access to Zoom,
    // Fit and RowTop. It must come after ZoomBox, which those read.
    Canvas = FCanvas = new TSpaceTimeCanvas(*this);
    Scroller->setWidget(Canvas);
    Scroller->setBackgroundRole(QPalette::Dark);
    column->addWidget(Scroller, 1);

    // Created after the widgets that Update uses. It is a QObject child of this window, so Qt
    // deletes it, and its first update comes when the window is shown.
    FFollower = new TRunFollower(source, *this, [this](bool runChanged) { Update(runChanged); });
    // The run is the same, but another row limit needs another picture, so the refresh is forced.
    // While hidden it does nothing; the next show takes the picture with the new limit.
    connect(RowsBox, &QSpinBox::valueChanged, this, [this] { FFollower->Refresh(true); });
    connect(ZoomBox, &QSpinBox::valueChanged, this, [this] {
        // A change made by TakePicture itself arrives with FFitting set and does not count as the
        // user's choice. Once true, the flag stays true.
        FZoomChosen = FZoomChosen || !FFitting;
        FCanvas->Fit();
        Canvas->update();
    });
    connect(SaveButton, &QPushButton::clicked, this, &TSpaceTimeWindow::SavePng);
}

void TSpaceTimeWindow::TakePicture() {
    // This is the private re-run, so sampling it does not move the situation the main window
    // shows.
    TSituatsioon& s = FFollower->Replay().Situation();
    FPicture = TakeSpaceTime(s, RowsBox->value());
    const std::vector<std::uint32_t> pixels = SpaceTimePixels(FPicture);
    FImage = QImage(FPicture.Columns, FPicture.Rows(), QImage::Format_RGB32);
    for (int row = 0; row < FPicture.Rows(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(FImage.scanLine(row));
        for (int c = 0; c < FPicture.Columns; ++c)
            line[c] = 0xFF000000u | pixels[static_cast<std::size_t>(row) * FPicture.Columns + c];
    }
    Extent->setText(QStringLiteral("Ajamomendid 0 kuni %1 (%2 rida), lahtrid %3 kuni %4 (%5 tulpa)")
                        .arg(FPicture.EndMoment)
                        .arg(FPicture.Rows())
                        .arg(FPicture.FirstCell)
                        .arg(FPicture.LastCell)
                        .arg(FPicture.Columns));
    ShowLegend();
    if (!FZoomChosen) {
        // Until the user picks a zoom, a narrow picture is drawn as wide as the window allows.
        FFitting = true;
        // A viewport 500 pixels wide and 60 columns give 498 / 60 = 8 pixels per cell. More
        // columns than pixels give 0, which is raised to 1. setValue emits valueChanged before it
        // returns, so FFitting has to be set around this call.
        ZoomBox->setValue(std::clamp((Scroller->viewport()->width() - 2) / FPicture.Columns, 1, ZoomBox->maximum()));
        FFitting = false;
    }
    // Needed even after the zoom was set: an unchanged value emits no signal, yet the image may
    // have a new size.
    FCanvas->Fit();
}

void TSpaceTimeWindow::ShowLegend() {
    const TMasin& machine = FFollower->Replay().Situation().Machine();
    QString html;
    for (int symbol = 1; symbol <= machine.SymbolCount(); ++symbol) {
        const QColor colour = QColor::fromRgb(SymbolColour(static_cast<std::uint8_t>(symbol), false));
        // Escaped because the label shows rich text, and a symbol such as '<' would otherwise be
        // read as markup.
        const QString text = ToQ(std::string(1, machine.SymbolChars[static_cast<std::size_t>(symbol)])).toHtmlEscaped();
        // White text is used on colours with a lightness below 110, black on the rest. The three
        // values go into one arg call, so a '%' among them is not taken for a placeholder.
        html +=
            QStringLiteral("<span style=\"background:%1;color:%2\">&nbsp;%3&nbsp;</span> ")
                .arg(colour.name(), colour.lightness() < 110 ? QStringLiteral("white") : QStringLiteral("black"), text);
    }
    Legend->setText(html);
}

void TSpaceTimeWindow::Update(bool runChanged) {
    // The picture must be retaken first, because the row below is looked up in it.
    if (runChanged) TakePicture();
    // The moment comes from the followed window, not from the re-run. It is looked up rather than
    // used as an index, since in a sampled picture row numbers and moments differ.
    const int row = FPicture.RowAtOrBefore(FFollower->Source().Situation().TimeMoment());
    // When the row stays the same, nothing is scrolled, so the user's own scroll position is kept.
    if (row != FCurrentRow || runChanged) {
        FCurrentRow = row;
        Canvas->update();
        // The margin is 28 pixels at zoom 4, so some neighbouring rows stay visible around the
        // current one.
        Scroller->ensureVisible(0, FCanvas->RowTop(row), 0, 2 * FCanvas->Zoom() + 20);
    }
}

void TSpaceTimeWindow::RowClicked(int row) {
    // The frame is not moved here: the source reports the change, and the follower then calls
    // Update.
    FFollower->Source().GoToTimeMoment(FPicture.RowMoments[static_cast<std::size_t>(row)]);
}

void TSpaceTimeWindow::SavePng() {
    if (!isVisible() || FImage.isNull()) return;  // only a shown diagram holds a run
    const TFileDialogSpec dialog{QStringLiteral("Aegruumi diagrammi salvestamine"),
                                 QStringLiteral("PNG-pildid (*.png)|*.png|Kõik failid (*.*)|*.*"),
                                 QStringLiteral("png")};
    const auto path = AskSavePath(this, dialog, Message(kMsgOverwriteFile));
    if (!path) return;
    // The PNG is encoded in memory first, so that the file itself is written in one piece by
    // WriteFileAtomically.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FImage.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG");
    // Cleared so that an error left by an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    if (!WriteFileAtomically(*path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        ShowMessage(MessageKind::Error, MessageWithFileError(kMsgFileSaveFailed, errno));
    }
}

}  // namespace lindar
