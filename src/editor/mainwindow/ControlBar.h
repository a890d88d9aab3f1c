// The band bar above the grid: bands stacked one per row in the order of a string of band digits.
#pragma once

#include <QObject>
#include <QWidget>
#include <string>
#include <vector>

namespace lindar {

// The bar itself (ControlBar1): draws a grabber at the left of every shown band and offers the context
// menu of its owner for any right click on it or on a band that has no menu of its own.
class TControlBar : public QWidget {
    Q_OBJECT
public:
    // Room left of the bands for the grabber, and the space between two rows.
    static constexpr int GrabberWidth = 13;
    static constexpr int RowGap = 4;

    explicit TControlBar(QWidget* parent = nullptr);

    // Shown at the mouse on a right click; not owned.
    QMenu* contextMenu = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

// Lays the registered bands of a bar out and lets the user drag them by their grabbers (TMyControlBar).
// A band's digit is its registration index. Band order strings name the bands shown, top to bottom.
class TMyControlBar : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxBands = 10;

    // Takes over the bar's mouse presses, moves and releases and its resizes; no band, empty order.
    explicit TMyControlBar(TControlBar* bar);

    // Appends the control as the next digit and makes it a child of the bar. Throws std::logic_error
    // "Üle 10 objekti ei tohi olla!" (UTF-8) beyond MaxBands controls.
    void Register(QWidget* control);
    // Hides every band, then shows the bands whose digits the string holds, stacked from the top in
    // its order, each the bar's width less the grabber; other characters are skipped. The bar's height
    // becomes the sum of the rows. Throws std::logic_error "Arusaamatu sõne!" (UTF-8) when the string is
    // longer than the number of bands.
    void ApplyOrder(const std::string& order);
    // Applies the remembered order again (twice, so positions settle after the bar has resized).
    void Relayout();

    const std::string& Order() const { return FOrder; }
    int Count() const { return static_cast<int>(FControls.size()); }
    QWidget* Band(int digit) const { return FControls[static_cast<std::size_t>(digit)]; }
    // The digit of the band being dragged, or '-'.
    char Dragged() const { return FDragged; }

signals:
    // After a drag step changed the order.
    void OrderChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int RowHeight(char digit) const;
    // Position in the order of the first band whose row ends at or below y, or -1.
    int RowAt(const std::string& order, int y, int* rowTop = nullptr) const;
    void Press(int y);
    void Move(int y);
    void Release();

    TControlBar* FBar;
    std::vector<QWidget*> FControls;
    std::string FOrder;
    std::string FDragStart;  // the order when the drag began
    char FDragged = '-';
    int FGrabOffset = 0;
    int FLastY = -1000;
    bool FInLayout = false;
};

}  // namespace lindar
