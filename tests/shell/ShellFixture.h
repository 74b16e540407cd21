#pragma once

#include "files/DocumentFormat.h"
#include "platform/Gb18030Codec.h"
#include "shell/MainWindow.h"
#include "shell/MivaroApplication.h"
#include "support/ScriptedDialogs.h"
#include "support/TemporaryFolder.h"

#include <QSettings>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

namespace mivaro::testing {

// A run directory and settings of its own per test, scripted dialogs, and the application
// started on demand.
class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        std::filesystem::create_directories(folder.path() / "run" / "lib");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(folder.file("config")));
    }

    MivaroApplication& Start(std::vector<std::string> arguments = {}) {
        app = std::make_unique<MivaroApplication>(
            StartupOptions{std::move(arguments), RunDirectory(), "/opt/mivaro/mivaro", &dialogs,
                           FunctionLibraryPath(), userDataDirectory});
        return *app;
    }

    std::string RunDirectory() const { return folder.file("run"); }
    // "dat/fundb.edb", as if the program were started in its run directory.
    std::string FunctionLibraryPath() const { return folder.file("run/dat/fundb.edb"); }
    std::string NormalTemplate() const { return folder.file("run/lib/normal.mvt"); }

    std::string WriteDocumentFile(const std::string& path, const Document& content,
                                  DocumentKind kind) const {
        std::ofstream(path, std::ios::binary) << SerializeDocument(content, kind, codec);
        return path;
    }
    std::string WriteFile(const std::string& name, const Document& content,
                          DocumentKind kind = DocumentKind::Document) const {
        return WriteDocumentFile(folder.file(name), content, kind);
    }
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The kind letter of the file at `path` ('D' or 'T'), or 0 when it is no document file.
    static char KindOf(const std::string& path) {
        const std::string bytes = ReadBytes(path);
        return bytes.size() >= 5 && bytes.compare(0, 3, "MVR") == 0 ? bytes[3] : '\0';
    }

    // A document that differs from the built-in defaults in settings and content.
    static Document Sample(const std::string& label = "甲") {
        Document document = DefaultDocument();
        document.settings.unitSize = {33, 44};
        document.settings.axisLabel = {label, "乙"};
        document.record.append(
            {"sin(x)", EntryType::Function, FormulaForm::Normal, "[-1,1]", 0.0f});
        return document;
    }

    std::string Caption() const { return app->mainWindow().windowTitle().toStdString(); }

    TemporaryFolder folder;
    // Set: the run directory is read-only data as in a package installation.
    std::string userDataDirectory;
    Gb18030Codec codec;
    ScriptedDialogs dialogs;
    std::unique_ptr<MivaroApplication> app;
};

} // namespace mivaro::testing
