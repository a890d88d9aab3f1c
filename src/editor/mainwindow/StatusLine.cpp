// The main window's status bar.
#include "editor/mainwindow/StatusLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QTime>
#include <algorithm>

#include "editor/platform/QtText.h"

namespace lindar {
namespace {

// A status-bar panel asks for its maximum width, or, without one (the last panel, the message), for the width
// of its text. A panel with a maximum would rather keep its whole text; the message can shrink to nothing.
class TStatusPanel : public QLabel {
public:
    bool Counts() const { return maximumWidth() < QWIDGETSIZE_MAX; }
    QSize sizeHint() const override {
        const QSize text = QLabel::sizeHint();
        return {Counts() ? maximumWidth() : text.width(), text.height()};
    }
    QSize minimumSizeHint() const override {
        const QSize text = QLabel::sizeHint();
        return {Counts() ? std::min(text.width(), maximumWidth()) : 0, text.height()};
    }
};

}  // namespace

TStatusLine::TStatusLine(QWidget* parent) : QWidget(parent) {
    // The panels share a row of their own: when the window is too narrow for all of them, the row takes the
    // same amount from every panel, down to the texts of the counts, and cuts the message; a still narrower
    // window cuts them all. The status bar's own layout would overlap panels of fixed width and give the
    // message nothing. With room to spare, the message panel takes the rest.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    for (std::size_t i = 0; i < Panel.size(); ++i) {
        auto* panel = new TStatusPanel;
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i + 1 == Panel.size()) panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        layout->addWidget(panel);
        Panel[i] = panel;
    }
}

void TStatusLine::ShowMessage(std::string_view text) {
    const QString time = QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat);
    Panel[5]->setText(QStringLiteral(" ") + time + QStringLiteral(" ") + ToQ(text));
}

}  // namespace lindar
