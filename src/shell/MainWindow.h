#pragma once

#include <QMainWindow>

namespace mivaro {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

} // namespace mivaro
