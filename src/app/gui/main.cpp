#include "shell/MivaroApplication.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationVersion(QStringLiteral(MIVARO_VERSION));
    // Answered before the application needs a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("mivaro %s\n", MIVARO_VERSION);
        return 0;
    }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Mivaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Mivaro"));

    mivaro::StartupOptions options;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        options.arguments.push_back(arguments[i].toStdString());

    mivaro::MivaroApplication mivaro(std::move(options));
    return app.exec();
}
