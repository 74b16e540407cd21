/*
 * Reads and writes whole document files through the context's file store, codec and dialogs,
 * showing a worded warning on every failure. Reading loads and parses the bytes first and replaces
 * the document only after parsing succeeded. It then decides whether the file's path becomes the
 * document's name and marks the transform changed when the axis angles moved. Writing serializes
 * first and treats an empty result as a failure.
 */
#include "files/DocumentFile.h"

#include <cmath>

namespace mivaro {
namespace {

constexpr const char* Context = "DocumentFile";

// Looks up a source text under this file's translation context and renders it with the context's
// translator.
std::string Worded(const DocumentFileContext& context, const char* source) {
    return UiText(Context, source).render(context.translate);
}

void ShowError(DocumentFileContext& context, const char* text) {
    context.dialogs.showMessage(Worded(context, text),
                                Worded(context, QT_TRANSLATE_NOOP("DocumentFile", "错误")),
                                MessageButtons::Ok, MessageIcon::Warning);
}

// Written as a negated "<=" so that a NaN on either side also counts as a difference.
bool AxisAnglesDiffer(const std::array<double, 2>& before, const std::array<double, 2>& after) {
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!(std::abs(after[i] - before[i]) <= 1e-7))
            return true;
    return false;
}

} // namespace

UiText MainWindowTitle(const std::string& path) {
    // The program's name stays as it is in every language; only "Untitled" is worded.
    if (path.empty())
        return UiText(Context, QT_TRANSLATE_NOOP("DocumentFile", "MivaroIV - 未命名"));
    return UiText::Verbatim("MivaroIV - " + path);
}

ReadOutcome ReadDocument(DocumentFileContext& context, const std::string& path,
                         bool askTemplateQuestion) {
    // No real document comes near the limit; a larger file is refused before it is read.
    const FileRead file = context.files.read(path, MostDocumentBytes);
    if (file.status != ReadStatus::Read) {
        ShowError(context, QT_TRANSLATE_NOOP("DocumentFile", "文件打开失败！"));
        return ReadOutcome::NotRead;
    }
    ParsedDocument parsed = ParseDocumentBytes(file.bytes, context.codec);
    // An unconvertible text gets the same message as a file that could not be opened; every other
    // parse failure is reported as a format error.
    if (parsed.status == ParseStatus::Unconvertible) {
        ShowError(context, QT_TRANSLATE_NOOP("DocumentFile", "文件打开失败！"));
        return ReadOutcome::NotRead;
    }
    if (parsed.status != ParseStatus::Ok) {
        ShowError(context, QT_TRANSLATE_NOOP("DocumentFile", "文件格式错误，无法打开。"));
        return ReadOutcome::NotRead;
    }

    // A document always adopts the file name. A template adopts it only when the question is asked
    // and answered Yes, so without the question it becomes an untitled base.
    bool adoptName = parsed.kind == DocumentKind::Document;
    if (parsed.kind == DocumentKind::Template && askTemplateQuestion)
        adoptName = context.dialogs.showMessage(
                        Worded(context, QT_TRANSLATE_NOOP("DocumentFile",
                                                          "是要打开模板，对模板进行操作么？")),
                        Worded(context, QT_TRANSLATE_NOOP("DocumentFile", "询问")),
                        MessageButtons::YesNo, MessageIcon::Information) == MessageResult::Yes;

    const std::array<double, 2> previousAngles = context.document.settings.axisAngle;
    // The label font angles are carried over from the current document, so reading a file never
    // changes them.
    for (std::size_t i = 0; i < parsed.document.settings.labelFont.size(); ++i)
        parsed.document.settings.labelFont[i].angle = context.document.settings.labelFont[i].angle;
    context.document = std::move(parsed.document);

    if (adoptName) {
        context.state.currentFileName = path;
        if (context.setCaption)
            context.setCaption(MainWindowTitle(path).render(context.translate));
    }
    // Compares with the angles saved before the move-assignment, since the document now holds the
    // file's values; 30.0 to 30.00000005 counts as unchanged, while 30.0 to 31.0 sets the flag.
    if (AxisAnglesDiffer(previousAngles, context.document.settings.axisAngle))
        context.state.transformChanged = true;
    return adoptName ? ReadOutcome::ReadNameAdopted : ReadOutcome::ReadNameNotAdopted;
}

bool WriteDocument(DocumentFileContext& context, const std::string& path, DocumentKind kind) {
    const std::string bytes = SerializeDocument(context.document, kind, context.codec);
    // An empty byte string means a text could not be converted by the codec; it is refused before
    // the file store is called, so nothing is written.
    if (bytes.empty() || !context.files.writeAtomically(path, bytes)) {
        ShowError(context, QT_TRANSLATE_NOOP("DocumentFile", "文件保存失败！"));
        return false;
    }
    return true;
}

} // namespace mivaro
