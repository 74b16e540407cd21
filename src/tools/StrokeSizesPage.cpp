/*
 * Binds the pencil and eraser ThicknessRow rules to their slider, number box and preview. A user
 * signal from either control hands the input to its row, then Show writes the row's view back to
 * all three controls, so the row's rules decide what is displayed. showRows does this for both
 * rows at once.
 */
#include "tools/StrokeSizesPage.h"

#include "platform/NumberBoxMark.h"
#include "tools/ThicknessRow.h"
#include "ui_StrokeSizesPage.h"

#include <QSignalBlocker>

namespace mivaro {
namespace {

struct RowControls {
    QSlider* slider;
    QLineEdit* box;
    ThicknessPreview* preview;
};

void Show(const ThicknessRow& row, const RowControls& controls) {
    const ThicknessRow::View& view = row.view();
    // Blocking stops setValue from emitting valueChanged, which would call sliderMoved again and
    // loop back here.
    const QSignalBlocker sliderBlocker(controls.slider);
    controls.slider->setValue(view.slider);
    const QString box = QString::fromStdString(view.box);
    // Rewriting the text the user is typing would move the cursor.
    if (controls.box->text() != box)
        controls.box->setText(box);
    controls.preview->setDiameter(view.preview);
}

void Connect(QWidget* page, ThicknessRow& row, const RowControls& controls) {
    // The number box is marked with the row's range, Smallest to Largest.
    MarkNumberBox(*controls.box, BoxRange{ThicknessRow::Smallest, ThicknessRow::Largest});
    // The lambdas hold the row by reference and the controls by value. The page as context
    // disconnects them when it is destroyed.
    QObject::connect(controls.slider, &QSlider::valueChanged, page, [&row, controls](int value) {
        row.sliderMoved(value);
        Show(row, controls);
    });
    QObject::connect(controls.box, &QLineEdit::textEdited, page,
                     [&row, controls](const QString& text) {
                         row.boxEdited(text.toStdString());
                         Show(row, controls);
                     });
}

} // namespace

StrokeSizesPage::StrokeSizesPage(ThicknessRow& pencil, ThicknessRow& eraser, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::StrokeSizesPage>()), pencil_(pencil),
      eraser_(eraser) {
    ui_->setupUi(this);
    Connect(this, pencil_, {ui_->pencilSlider, ui_->pencilBox, ui_->pencilPreview});
    Connect(this, eraser_, {ui_->eraserSlider, ui_->eraserBox, ui_->eraserPreview});
    showRows();
}

StrokeSizesPage::~StrokeSizesPage() = default;

void StrokeSizesPage::showRows() {
    Show(pencil_, {ui_->pencilSlider, ui_->pencilBox, ui_->pencilPreview});
    Show(eraser_, {ui_->eraserSlider, ui_->eraserBox, ui_->eraserPreview});
}

} // namespace mivaro
