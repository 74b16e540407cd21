/*
 * Lets the user pick an export format, a scale and smoothing, checks them against the canvas size,
 * and keeps them between runs. `LoadExportChoices` reads the last choices from QSettings under the
 * "export/" keys, and the caller hands them to `ExportDialog`. The dialog copies each widget
 * change into `choices_` and then calls `showChoices`, which redraws every widget from that one
 * struct. Afterwards the caller reads `choices()`, asks `refusal` whether the export can go ahead,
 * and can save the result with `StoreExportChoices`. The format is stored as its position in
 * `ListedFormats`, not as its enum value.
 */
#include "shell/ExportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace mivaro {
namespace {

// The formats of the dialog, in list order.
constexpr ExportFormat ListedFormats[] = {ExportFormat::Png, ExportFormat::Svg, ExportFormat::Pdf};

// Turns a format into its position in the list and combo box; a format that is not listed falls
// back to position 0, which is PNG.
int ListIndex(ExportFormat format) {
    for (int i = 0; i < 3; ++i)
        if (ListedFormats[i] == format)
            return i;
    return 0;
}

QSettings UserSettings() {
    return QSettings(QStringLiteral("Mivaro"), QStringLiteral("Mivaro"));
}

} // namespace

// Asks ExportedSize for the pixel size that this format, scale and smoothing give on the canvas,
// and writes it as width × height.
QString ExportChoices::sizeText(int canvasWidth, int canvasHeight) const {
    const ExportSize size = ExportedSize({format, canvasWidth, canvasHeight, scale, smooth});
    return QCoreApplication::translate("ExportDialog", "%1 × %2 像素")
        .arg(size.width)
        .arg(size.height);
}

QString ExportChoices::refusal(int canvasWidth, int canvasHeight) const {
    // The scale is checked first, so ExportedSize is only asked about scales inside the allowed
    // range.
    if (scale < LeastExportScale || scale > MostExportScale)
        return QCoreApplication::translate("ExportDialog", "缩放倍数须在 %1 到 %2 之间。")
            .arg(LeastExportScale)
            .arg(MostExportScale);
    const ExportSize size = ExportedSize({format, canvasWidth, canvasHeight, scale, smooth});
    // Each side is checked on its own, not the area: an image that is narrow but too tall is
    // refused as well.
    if (size.width > LargestExportSide || size.height > LargestExportSide)
        return QCoreApplication::translate(
                   "ExportDialog",
                   "图像为 %1 × %2 像素，每边不能超过 %3 像素。请选较小的缩放倍数。")
            .arg(size.width)
            .arg(size.height)
            .arg(LargestExportSide);
    // An empty string means the export may go ahead, so the caller tests for emptiness.
    return {};
}

// Builds the "description|pattern" form that the file dialogs of FileCommands also use; any format
// other than SVG or PDF gets the PNG filter.
std::string ExportChoices::fileFilter() const {
    switch (format) {
    case ExportFormat::Svg:
        return QCoreApplication::translate("ExportDialog", "SVG 矢量图 (*.svg)").toStdString() +
               "|*.svg";
    case ExportFormat::Pdf:
        return QCoreApplication::translate("ExportDialog", "PDF 文档 (*.pdf)").toStdString() +
               "|*.pdf";
    default:
        return QCoreApplication::translate("ExportDialog", "PNG 图片 (*.png)").toStdString() +
               "|*.png";
    }
}

std::string ExportChoices::extension() const {
    switch (format) {
    case ExportFormat::Svg:
        return "svg";
    case ExportFormat::Pdf:
        return "pdf";
    default:
        return "png";
    }
}

ExportChoices LoadExportChoices() {
    const QSettings settings = UserSettings();
    ExportChoices choices;
    const int index = settings.value(QStringLiteral("export/format"), 0).toInt();
    // A stored index outside 0..2, such as -1 or 7 from an edited settings file, falls back to
    // PNG.
    choices.format = ListedFormats[index >= 0 && index < 3 ? index : 0];
    // A stored scale of 0 becomes LeastExportScale, so the dialog never opens with a scale that
    // refusal would reject.
    choices.scale = std::clamp(settings.value(QStringLiteral("export/scale"), 1).toInt(),
                               LeastExportScale, MostExportScale);
    choices.smooth = settings.value(QStringLiteral("export/smooth"), true).toBool();
    return choices;
}

void StoreExportChoices(const ExportChoices& choices) {
    QSettings settings = UserSettings();
    // Stored as the list position so that the range check in LoadExportChoices applies when it is
    // read back.
    settings.setValue(QStringLiteral("export/format"), ListIndex(choices.format));
    settings.setValue(QStringLiteral("export/scale"), choices.scale);
    settings.setValue(QStringLiteral("export/smooth"), choices.smooth);
}

// Every widget has this dialog as its parent, so Qt deletes them together with it.
ExportDialog::ExportDialog(const ExportChoices& choices, int canvasWidth, int canvasHeight,
                           QWidget* parent)
    : QDialog(parent), choices_(choices), canvasWidth_(canvasWidth), canvasHeight_(canvasHeight),
      format_(new QComboBox(this)), scale_(new QSpinBox(this)), size_(new QLabel(this)),
      smooth_(new QCheckBox(tr("平滑"), this)) {
    setWindowTitle(tr("导出图像"));
    // The order of these items must match ListedFormats, because combo box indexes are turned into
    // formats and back by position alone.
    format_->addItems({tr("PNG 图片"), tr("SVG 矢量图"), tr("PDF 文档")});
    scale_->setRange(LeastExportScale, MostExportScale);
    scale_->setSuffix(QStringLiteral("×"));
    auto* hint = new QLabel(tr("导出时按绘图记录重新绘制文档：所得图像与“重新绘制”后屏幕所示相同，"
                               "此后在画布上手绘的内容不在其中。"),
                            this);
    hint->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(tr("格式："), format_);
    form->addRow(tr("缩放："), scale_);
    form->addRow(tr("大小："), size_);
    form->addRow(QString(), smooth_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(hint);
    layout->addWidget(buttons);

    // Runs before the signals are connected, so filling the widgets the first time cannot write
    // back into `choices_`.
    showChoices(choices_);
    connect(format_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The clamp keeps a combo box index of -1 (no item selected) from reading outside
        // ListedFormats.
        choices_.format = ListedFormats[std::clamp(index, 0, 2)];
        // Refreshes the size label and whether the smoothing box is enabled for the new format.
        showChoices(choices_);
    });
    connect(scale_, &QSpinBox::valueChanged, this, [this](int value) {
        choices_.scale = value;
        showChoices(choices_);
    });
    // Only records the flag; the other widgets are not redrawn.
    connect(smooth_, &QCheckBox::toggled, this, [this](bool on) { choices_.smooth = on; });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ExportDialog::showChoices(const ExportChoices& choices) {
    // Without these blockers, setCurrentIndex and setValue would fire the lambdas connected in the
    // constructor, and each of them calls showChoices again.
    const QSignalBlocker blockFormat(format_);
    const QSignalBlocker blockScale(scale_);
    const QSignalBlocker blockSmooth(smooth_);
    format_->setCurrentIndex(ListIndex(choices.format));
    scale_->setValue(choices.scale);
    size_->setText(choices.sizeText(canvasWidth_, canvasHeight_));
    smooth_->setChecked(choices.smooth);
    // The check box is disabled for SVG and PDF but keeps its value, so it comes back as it was
    // when the user returns to PNG.
    smooth_->setEnabled(choices.smoothApplies());
}

} // namespace mivaro
