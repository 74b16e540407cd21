#include "platform/QtDialogs.h"

#include "platform/ColourConversion.h"
#include "platform/FontColourDialog.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace mivaro {

std::string QtFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + u')';
    return filters.join(QStringLiteral(";;")).toStdString();
}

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
                                                   const std::string& title) {
    const QString path =
        QFileDialog::getOpenFileName(parent_, QString::fromStdString(title), QString(),
                                     QString::fromStdString(QtFileFilter(filter)));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtDialogs::saveFileName(const std::string& filter,
                                                   const std::string& defaultExtension) {
    QFileDialog dialog(parent_, QString(), QString(), QString::fromStdString(QtFileFilter(filter)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(defaultExtension));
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
