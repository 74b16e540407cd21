#include "shell/MivaroApplication.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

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

    const mivaro::LanguageOption language = mivaro::TakeLanguageOption(options.arguments);
    if (!language.valid) {
        std::cerr << "mivaro: --lang takes en or zh\n";
        return 2;
    }
    options.language = {language.code, "", Environment("LC_ALL"), Environment("LC_MESSAGES"),
                        Environment("LANG")};

    mivaro::MivaroApplication mivaro(std::move(options));
    return app.exec();
}
