#include "platform/QtDialogs.h"

#include "platform/ColourConversion.h"
#include "platform/FontColourDialog.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStringList>

namespace mivaro {

std::string QtFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString& pattern = parts[i + 1];
        // Qt finds the patterns only between ASCII brackets at the end; a description that shows
        // its pattern in full-width ones loses them rather than showing the pattern twice.
        for (const QString& shown : {QStringLiteral(" (") + pattern + u')',
                                     QStringLiteral("（") + pattern + QStringLiteral("）")})
            if (description.endsWith(shown)) {
                description.chop(shown.size());
                break;
            }
        // Names without a dot are common on Linux: "every file" must match them too.
        const QString patterns = pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern;
        filters << description + QStringLiteral(" (") + patterns + u')';
    }
    return filters.join(QStringLiteral(";;")).toStdString();
}

namespace {

// "png" for a Qt filter "描述 (*.png)"; empty when it names no single extension ("*.*", "*").
QString FilterExtension(const QString& qtFilter) {
    const QRegularExpression singleExtension(QStringLiteral(R"(\(\*\.([^ ()*?]+)\)$)"));
    const QRegularExpressionMatch match = singleExtension.match(qtFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}

// A message or dialog asked for while a modal window is open belongs to that window: owned by
// the main window it would lift the main window over the modal one and hide it.
QWidget* Owner(QWidget* parent) {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return parent;
}

} // namespace

MessageResult QtDialogs::showMessage(const std::string& text, const std::string& caption,
                                     MessageButtons buttons, MessageIcon icon) {
    QMessageBox::StandardButtons standard;
    switch (buttons) {
    case MessageButtons::Ok:
        standard = QMessageBox::Ok;
        break;
    case MessageButtons::OkCancel:
        standard = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MessageButtons::YesNo:
        standard = QMessageBox::Yes | QMessageBox::No;
        break;
    case MessageButtons::YesNoCancel:
        standard = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    QMessageBox box(icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    QString::fromStdString(caption), QString::fromStdString(text), standard,
                    Owner(parent_));
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MessageResult::Ok;
    case QMessageBox::Yes:
        return MessageResult::Yes;
    case QMessageBox::No:
        return MessageResult::No;
    default:
        return MessageResult::Cancel;
    }
}

std::optional<std::string> QtDialogs::openFileName(const std::string& filter,
                                                   const std::string& title,
                                                   const std::string& initialFile) {
    // A file name in the starting folder is selected in the dialog.
    const QString path = QFileDialog::getOpenFileName(Owner(parent_), QString::fromStdString(title),
                                                      QString::fromStdString(initialFile),
                                                      QString::fromStdString(QtFileFilter(filter)));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtDialogs::saveFileName(const std::string& filter,
                                                   const std::string& defaultExtension) {
    QFileDialog dialog(Owner(parent_), QString(), QString(),
                       QString::fromStdString(QtFileFilter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QString fallback = QString::fromStdString(defaultExtension);
    for (const QString& nameFilter : dialog.nameFilters())
        if (FilterExtension(nameFilter) == fallback) {
            dialog.selectNameFilter(nameFilter);
            break;
        }
    // The dialog appends its default suffix to a name typed without one: keep it that of the
    // filter the user chose, so that choosing "PNG" and typing "plot" gives "plot.png".
    const auto followFilter = [&dialog, fallback](const QString& nameFilter) {
        const QString extension = FilterExtension(nameFilter);
        dialog.setDefaultSuffix(extension.isEmpty() ? fallback : extension);
    };
    followFilter(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

std::optional<FontWithColour> QtDialogs::chooseFont(const FontWithColour& initial) {
    FontColourDialog dialog(initial, *this, Owner(parent_));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<int> QtDialogs::chooseColour(int initial) {
    const QColor colour = QColorDialog::getColor(ToQColor(initial), Owner(parent_));
    if (!colour.isValid())
        return std::nullopt;
    return FromQColor(colour);
}

std::string QtDialogs::translate(const char* context, const char* source) const {
    return QCoreApplication::translate(context, source).toStdString();
}

} // namespace mivaro
