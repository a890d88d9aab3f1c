// The main window's status bar: five panels of counts and flags and the message panel.
#pragma once

#include <QWidget>
#include <array>
#include <string_view>

class QLabel;

namespace lindar {

// Panels 1 to 6 (index 0 is panel 1). Panels 1 to 5 are as wide as their maximum width when the window has
// room, narrower when it has not; panel 6, the message, takes the rest.
class TStatusLine : public QWidget {
public:
    explicit TStatusLine(QWidget* parent = nullptr);

    // Puts " " + the time of day + " " + text (code page 1257) into the message panel.
    void ShowMessage(std::string_view text);

    std::array<QLabel*, 6> Panel{};
};

}  // namespace lindar
