// The main window's status bar: five panels of counts and flags and the message panel.
#pragma once

#include <QWidget>
#include <array>
#include <string_view>

class QLabel;

namespace lindar {

// Panels 1 to 6 (index 0 is panel 1), side by side. The room goes, in this order of priority as the width
// allows: to each count (panels 1 to 5) down to its number (" 12" of " 12 Rida"), to the message (panel 6)
// whole, to each count whole, to each count up to its maximum width, and the rest to the message. A narrower
// line cuts first the counts' words (a cut count shows its text in its tooltip), then the message, then the
// numbers. The line arranges itself again when a panel's text changes.
class TStatusLine : public QWidget {
public:
    explicit TStatusLine(QWidget* parent = nullptr);

    // Puts " " + the time of day + " " + text (code page 1257) into the message panel.
    void ShowMessage(std::string_view text);

    std::array<QLabel*, 6> Panel{};

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Arrange();
};

}  // namespace lindar
