#include "shell/MainWindow.h"

namespace mivaro {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("MivaroIV - 未命名"));
    resize(800, 600);
}

} // namespace mivaro
