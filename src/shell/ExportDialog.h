#pragma once

#include "export/PictureExport.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;

namespace mivaro {

// What "导出图像" asks for: format, scale and smoothing, with the rules of the dialog.
struct ExportChoices {
    ExportFormat format = ExportFormat::Png;
    int scale = 1;
    bool smooth = true;

    // Smoothing is a choice for pictures only; vector files are shapes.
    bool smoothApplies() const { return format == ExportFormat::Png; }
    // "1152 × 688 像素" for a 576 x 344 canvas at 2x.
    QString sizeText(int canvasWidth, int canvasHeight) const;
    // Why the choices cannot be exported from this canvas; empty when they can.
    QString refusal(int canvasWidth, int canvasHeight) const;
    // The save dialog's filter and default extension for the format.
    std::string fileFilter() const;
    std::string extension() const;
};

// The last choices of this user; the defaults the first time.
ExportChoices LoadExportChoices();
void StoreExportChoices(const ExportChoices& choices);

// The small dialog of "导出图像": the widgets show an ExportChoices and hand changes back.
class ExportDialog final : public QDialog {
    Q_OBJECT
public:
    ExportDialog(const ExportChoices& choices, int canvasWidth, int canvasHeight,
                 QWidget* parent = nullptr);

    const ExportChoices& choices() const { return choices_; }

private:
    void showChoices(const ExportChoices& choices);

    ExportChoices choices_;
    int canvasWidth_;
    int canvasHeight_;
    QComboBox* format_;
    QSpinBox* scale_;
    QLabel* size_;
    QCheckBox* smooth_;
};

} // namespace mivaro
