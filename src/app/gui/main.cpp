#include "shell/MainWindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    mivaro::MainWindow window;
    window.show();
    return app.exec();
}
