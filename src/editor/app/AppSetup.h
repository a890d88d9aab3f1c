// What the editor sets on its application object before the first window: names, icon and the Estonian
// texts of Qt's own dialogs.
#pragma once

namespace lindar {

// Call once after the QApplication exists: the window caption stays exactly a window's own title (no
// application name appended), the desktop entry "lindar" and the program's icon are given to the window
// system, and the Estonian translation of Qt's standard dialogs, buttons and text-field menus is installed.
void SetUpApplication();

}  // namespace lindar
