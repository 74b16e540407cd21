#include "shell/MivaroApplication.h"

#include <QApplication>

int main(int argc, char* argv[]) {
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
