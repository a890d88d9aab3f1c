// The about box of the help menu.
#include "editor/mainwindow/About.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "Version.h"

namespace lindar {

QPixmap ProgramIcon() {
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // Three tape cells, the middle one under the head.
    p.setPen(QPen(Qt::black, 1));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 1 ? QColor(178, 205, 178) : QColor(Qt::white));
        p.drawRect(QRectF(1.5 + i * 10, 18.5, 9, 11));
    }
    p.setBrush(QColor(0, 200, 255));
    const QPointF arrow[] = {{16, 16}, {10, 8}, {14, 8}, {14, 2}, {18, 2}, {18, 8}, {22, 8}};
    p.drawPolygon(arrow, 7);
    return icon;
}

TAboutDialog::TAboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("Antud programmist"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The box keeps the size it was laid out for; its texts use the small dialog font.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* iconPanel = new QFrame(panel);
    iconPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* iconLabel = new QLabel(iconPanel);
    iconLabel->setPixmap(ProgramIcon());
    auto* iconLayout = new QHBoxLayout(iconPanel);
    iconLayout->setContentsMargins(2, 2, 2, 2);
    iconLayout->addWidget(iconLabel);

    // The icon stands alone at the top left, so that the long first line has the panel's whole width.
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(6, 6, 6, 6);
    panelLayout->setSpacing(1);
    panelLayout->addWidget(iconPanel, 0, Qt::AlignTop | Qt::AlignLeft);
    const QString texts[] = {QStringLiteral("Vivuriz oradoate redaktor ja interpretaator"),
                             QStringLiteral("Koostanud Lindari töörühm"), QStringLiteral("Versioon " LINDAR_VERSION),
                             QStringLiteral("2025")};
    for (const QString& text : texts) {
        auto* line = new QLabel(text, panel);
        line->setAlignment(Qt::AlignCenter);
        panelLayout->addWidget(line);
    }

    CloseButton = new QPushButton(QStringLiteral("Sulge Aken"), this);
    CloseButton->setDefault(true);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CloseButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(4);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
    setFixedSize(322, 167);
}

}  // namespace lindar
