/*
 * Starts the graphical program: it answers --version and --help before any Qt application exists,
 * then builds the QApplication, gathers the remaining arguments and the interface language, and
 * hands them to MivaroApplication before running the event loop.
 */
#include "shell/MivaroApplication.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

constexpr const char* Usage =
    "usage: mivaro [--lang en|zh] [FILE]\n"
    "       mivaro --version | --help\n"
    "Plots functions and makes drawings on a coordinate plane.\n"
    "  FILE          a document (.mvr) or template (.mvt) to open at start\n"
    "  --lang en|zh  the interface in English or Chinese for this run\n"
    "  --version     print the version and exit\n"
    "  --help        print this help and exit\n";

// Gives an empty string for an unset variable.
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
    // --help or -h anywhere among the arguments prints the usage, whereas --version counts only as
    // the sole argument.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return 0;
        }
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Mivaro"));
    QCoreApplication::setApplicationName(QStringLiteral("Mivaro"));

    mivaro::StartupOptions options;
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        options.arguments.push_back(arguments[i].toStdString());

    // An invalid --lang value exits with code 2 before any window is made.
    const mivaro::LanguageOption language = mivaro::TakeLanguageOption(options.arguments);
    if (!language.valid) {
        std::cerr << "mivaro: --lang takes en or zh\n";
        return 2;
    }
    // The explicit choice comes first, then the environment values LC_ALL, LC_MESSAGES and LANG in
    // that order, with the second field left empty.
    options.language = {language.code, "", Environment("LC_ALL"), Environment("LC_MESSAGES"),
                        Environment("LANG")};

    // Lives until main returns, so it exists for the whole event loop.
    mivaro::MivaroApplication mivaro(std::move(options));
    return app.exec();
}
