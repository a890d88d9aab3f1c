// The main window of the editor.
#pragma once

#include <QMainWindow>

namespace lindar {

class TAken : public QMainWindow {
    Q_OBJECT
public:
    explicit TAken(QWidget* parent = nullptr);
};

}  // namespace lindar
