/*
 * Registers the program's two file types with a freedesktop desktop. It builds a shared-mime-info
 * package and a desktop entry as text, with Exec arguments escaped in two layers: quoting first,
 * then string escapes. RegisterFileTypes writes these and the type icons under the user's data
 * home, each only when its content differs, and runs update-mime-database or
 * update-desktop-database only for files that changed. SystemDataDirectories and
 * SystemKnowsFileTypes let the caller skip all of this when a system-wide MIME database already
 * lists both types.
 */
#include "shell/FileTypeRegistration.h"

#include "shell/RunDirectoryLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace mivaro {
namespace {

// Applied to each wait, so a tool that hangs can take two waits, one before the kill and one after
// it.
constexpr int ToolTimeoutMilliseconds = 5000;

// A value of a string key with the escapes a desktop entry knows: a line break or a tab in a
// folder's name must not start a key of its own.
std::string EscapedValue(const std::string& text) {
    // Only a space at the start is escaped as "\s", since a desktop entry drops leading whitespace
    // from a value; later spaces stay as they are. A tab in "a<tab>b" becomes a backslash followed
    // by "t".
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            value += "\\\\";
        else if (c == '\n')
            value += "\\n";
        else if (c == '\r')
            value += "\\r";
        else if (c == '\t')
            value += "\\t";
        else if (c == ' ' && i == 0)
            value += "\\s";
        else
            value += c;
    }
    return value;
}

// A path as one argument of an Exec key: quoted, with the characters that quoting reserves
// escaped and '%' doubled, and then escaped as any string value.
std::string ExecArgument(const std::string& path) {
    // "/opt/50% $x" becomes "/opt/50%% \$x" inside double quotes; the percent sign is doubled so
    // it is not read as a field code such as %f.
    std::string quoted = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        else if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    // This second pass doubles every backslash that quoting added, because the desktop entry
    // removes string escapes before it unquotes Exec.
    return EscapedValue(quoted);
}

// A type's description is English, with the Chinese beside it for Chinese desktops.
std::string MimeTypeXml(const char* type, const char* comment, const char* chineseComment,
                        const char* magic, const char* glob) {
    // Each type is recognised by a string at offset 0 of the file, with priority 50, or by its
    // glob; the arguments are put into the XML as they are.
    return std::string("  <mime-type type=\"") + type + "\">\n" + "    <comment>" + comment +
           "</comment>\n" + "    <comment xml:lang=\"zh_CN\">" + chineseComment + "</comment>\n" +
           "    <magic priority=\"50\">\n" + "      <match type=\"string\" offset=\"0\" value=\"" +
           magic + "\"/>\n" + "    </magic>\n" + "    <glob pattern=\"" + glob + "\"/>\n" +
           "  </mime-type>\n";
}

// Writes `content` to `path` unless the file already holds exactly that.
bool WriteIfChanged(const QString& path, const QByteArray& content) {
    // A missing or unreadable file counts as changed, and so does one whose bytes differ in any
    // way.
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content)
        return false;
    // Closed before QSaveFile replaces the file.
    existing.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    // commit moves the finished temporary file over the target, so a failed write leaves the old
    // file in place; the result says whether the file was written.
    return file.commit();
}

bool RunTool(const QString& name, const QStringList& arguments) {
    // A tool that is not on PATH counts as failed and is never started.
    const QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        return false;
    QProcess process;
    // Output is thrown away so that a talkative tool cannot block on a full pipe.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Also false when the process did not start; it is then killed and waited for once more.
    if (!process.waitForFinished(ToolTimeoutMilliseconds)) {
        process.kill();
        process.waitForFinished(ToolTimeoutMilliseconds);
        return false;
    }
    // Success only for a normal exit with code 0; a crash or any other code is failure.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

std::string MimePackageXml() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n" +
           MimeTypeXml(DocumentMimeType, "Mivaro document", "Mivaro文档", "MVRD", "*.mvr") +
           MimeTypeXml(TemplateMimeType, "Mivaro template", "Mivaro模板文档", "MVRT", "*.mvt") +
           "</mime-info>\n";
}

std::string DesktopEntry(const std::string& executablePath, const std::string& iconPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Mivaro\n"
           "Comment=Plot functions and make drawings on a coordinate plane\n"
           "Comment[zh_CN]=函数绘图与坐标作图\n"
           "Exec=" +
           ExecArgument(executablePath) +
           " %f\n"
           "Icon=" +
           EscapedValue(iconPath) +
           "\n"
           "Terminal=false\n"
           "Categories=Education;Math;Graphics;\n"
           "MimeType=" +
           DocumentMimeType + ";" + TemplateMimeType + ";\n";
}

// Both types must appear in the same directory's file; one directory with only the document type
// and another with only the template type does not count.
bool SystemKnowsFileTypes(const std::vector<std::string>& dataDirectories) {
    for (const std::string& directory : dataDirectories) {
        // update-mime-database lists every type of the database there, one per line.
        QFile types(QString::fromStdString(directory) + QStringLiteral("/mime/types"));
        if (!types.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // Split into exact lines, so a type name has to fill a whole line to match.
        const QList<QByteArray> names = types.readAll().split('\n');
        if (names.contains(QByteArray(DocumentMimeType)) &&
            names.contains(QByteArray(TemplateMimeType)))
            return true;
    }
    return false;
}

std::vector<std::string> SystemDataDirectories() {
    // The user's own data home is left out, so this program's own registration is never taken for
    // a system one.
    const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    std::vector<std::string> directories;
    for (const QString& directory :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        if (directory != user)
            directories.push_back(directory.toStdString());
    return directories;
}

RegistrationResult RegisterFileTypes(const std::string& dataHome, const std::string& executablePath,
                                     const std::string& runDirectory) {
    RegistrationResult result;
    const QString home = QString::fromStdString(dataHome);
    const QString mimeDirectory = home + QStringLiteral("/mime");
    const QString iconPath = QString::fromStdString(ApplicationIconPath(runDirectory));

    const bool packageChanged =
        WriteIfChanged(mimeDirectory + QStringLiteral("/packages/mivaro.xml"),
                       QByteArray::fromStdString(MimePackageXml()));
    const bool entryChanged = WriteIfChanged(
        home + QStringLiteral("/applications/mivaro.desktop"),
        QByteArray::fromStdString(DesktopEntry(executablePath, iconPath.toStdString())));
    // Counts 0 to 2 here; the icons below can add up to 2 more.
    result.filesWritten = int(packageChanged) + int(entryChanged);

    // When the icon file cannot be read, no type icons are written, but the package and entry stay
    // as written.
    QFile icon(iconPath);
    if (icon.open(QIODevice::ReadOnly)) {
        const QByteArray iconBytes = icon.readAll();
        for (const char* type : {DocumentMimeType, TemplateMimeType}) {
            // "application/x-mivaro-document" becomes "application-x-mivaro-document", the name
            // the icon theme looks up for that type.
            const QString name = QString::fromLatin1(type).replace(u'/', u'-');
            result.filesWritten += int(WriteIfChanged(
                home + QStringLiteral("/icons/hicolor/128x128/mimetypes/") + name + ".png",
                iconBytes));
        }
    }

    // When the package did not change, databaseUpdated stays false even if the tool is installed.
    if (packageChanged)
        result.databaseUpdated = RunTool(QStringLiteral("update-mime-database"), {mimeDirectory});
    if (entryChanged)
        RunTool(QStringLiteral("update-desktop-database"),
                {home + QStringLiteral("/applications")});
    return result;
}

} // namespace mivaro
