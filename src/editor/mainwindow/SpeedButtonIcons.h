// The small pictures on the speed buttons of the main window, drawn in code.
#pragma once

#include <QIcon>

namespace lindar {

// The 16 x 16 picture of SpeedButton<number> (1 to 20); an empty icon for other numbers.
QIcon SpeedButtonIcon(int number);

}  // namespace lindar
