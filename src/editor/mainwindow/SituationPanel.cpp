// The situation panel's pictures and the placing of its fields.
#include "editor/mainwindow/SituationPanel.h"

#include <QLineEdit>
#include <QMouseEvent>

#include "editor/tapeview/Graafika.h"

namespace lindar {

// Supplies the behaviour of the situation panel: its clickable pictures, its fields and their
// placing in character cells. The constructor only creates the children; DrawPictures fills the
// images and LayoutCells gives every child its geometry. LayoutCells reads each field's maximum
// length, so it has to run after those lengths are set and again when they or the cell size
// change.
void TCellImage::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit clicked();
    QLabel::mousePressEvent(event);
}

TSituationPanel::TSituationPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel2"));
    const auto image = [this](const char* name) {
        auto* label = new TCellImage(this);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    const auto edit = [this](const char* name, const QString& hint) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QString::fromLatin1(name));
        field->setToolTip(hint);
        field->setMaxLength(1);  // the integer edits raise it to what their ranges need
        return field;
    };
    Image1 = image("Image1");
    Edit1 = edit("Edit1", QStringLiteral("Vasakpoolseima Näha Oleva Pesa Indeks"));
    Image2 = image("Image2");
    Edit2 = edit("Edit2", QStringLiteral("Pea Koht"));
    Image3 = image("Image3");
    Edit3 = edit("Edit3", QStringLiteral("Seisund"));
    Image4 = image("Image4");
    Edit4 = edit("Edit4", QStringLiteral("Ajamoment"));
    Edit5 = new QLineEdit(this);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit5->setMaxLength(32767);
    Edit5->setReadOnly(true);
    Edit5->setFocusPolicy(Qt::NoFocus);
    Edit5->hide();
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4, Edit5}) field->setTextMargins(0, 0, 0, 0);
}

void TSituationPanel::DrawPictures(TGraafika& g) {
    const QColor face = palette().color(QPalette::Button);
    // The renderer is asked for its current cell picture without saying which, so each put must
    // directly follow the icon call whose picture it takes.
    const auto put = [&](TCellImage* image) { image->setPixmap(QPixmap::fromImage(g.CellPicture())); };
    g.DiamondIcon(Qt::blue, face);
    put(Image1);
    g.ArrowIcon(Qt::cyan, face, Qt::black, 0, 0, 1);
    put(Image2);
    g.GearIcon(Qt::black, face);
    put(Image3);
    g.ClockIcon(Qt::red, QColor(128, 0, 0), Qt::black, face);
    put(Image4);
}

void TSituationPanel::LayoutCells(int w, int h) {
    // With cells of 8 x 16 pixels the panel is 16 + 2 * 2 = 20 pixels high.
    const int height = h + 2 * EdgeWidth;
    int x = 0;
    const std::pair<TCellImage*, QLineEdit*> pairs[] = {
        {Image1, Edit1}, {Image2, Edit2}, {Image3, Edit3}, {Image4, Edit4}};
    for (const auto& [image, field] : pairs) {
        image->setGeometry(x, EdgeWidth, w, h);
        x += w;
        // The field's frame lies around its characters, as the panel's edge lies around the pictures.
        const int width = field->maxLength() * w + 2 * EdgeWidth;
        // In 8-pixel cells a one-character field is 8 + 4 = 12 wide. The first picture lies at 0,
        // its field at 8, and the next picture at 8 + 12 + 8 = 28.
        field->setGeometry(x, 0, width, height);
        x += width + w;
    }
    x += w;
    Edit5->setGeometry(x, 0, 255 * w + 2 * EdgeWidth, height);
    setFixedHeight(height);
}

}  // namespace lindar
