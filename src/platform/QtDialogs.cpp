#include "platform/QtDialogs.h"

#include "platform/ColourConversion.h"
#include "platform/FontColourDialog.h"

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
        const QString patterns = QStringLiteral(" (") + parts[i + 1] + u')';
        filters << (parts[i].endsWith(patterns) ? parts[i] : parts[i] + patterns);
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
                    parent_);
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
    const QString path = QFileDialog::getOpenFileName(parent_, QString::fromStdString(title),
                                                      QString::fromStdString(initialFile),
                                                      QString::fromStdString(QtFileFilter(filter)));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtDialogs::saveFileName(const std::string& filter,
                                                   const std::string& defaultExtension) {
    QFileDialog dialog(parent_, QString(), QString(), QString::fromStdString(QtFileFilter(filter)));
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
    FontColourDialog dialog(initial, *this, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<int> QtDialogs::chooseColour(int initial) {
    const QColor colour = QColorDialog::getColor(ToQColor(initial), parent_);
    if (!colour.isValid())
        return std::nullopt;
    return FromQColor(colour);
}

} // namespace mivaro
