#include "tools/InPlaceTextBox.h"

#include "platform/ColourConversion.h"
#include "platform/RasterCanvas.h"
#include "tools/TextTool.h"

namespace mivaro {

InPlaceTextBox::InPlaceTextBox(TextTool& tool, QWidget& canvas) : QLineEdit(&canvas), tool_(tool) {
    // The box is only as high as the font size plus a few pixels: a one-pixel line marks it,
    // and the text starts two pixels in, where it will be drawn.
    setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #808080; padding: 0px; }"));
    setTextMargins(0, 0, 0, 0);
    setAccessibleName(tr("画布上的文字"));
    hide();
    connect(this, &QLineEdit::textEdited, this,
            [this](const QString& text) { tool_.editBoxText(text.toStdString()); });
    connect(this, &QLineEdit::returnPressed, this, [this] { tool_.commitBox(); });
    toolChanged_ = tool_.changed.subscribe([this] { showBox(); });
}

void InPlaceTextBox::showBox() {
    const TextTool::InPlaceBox& box = tool_.box();
    if (!box.visible) {
        hide();
        return;
    }
    setFont(QtFont(box.font));
    QPalette colours = palette();
    colours.setColor(QPalette::Text, ToQColor(box.colour));
    setPalette(colours);
    setGeometry(box.left, box.top, box.width, box.height);
    const QString text = QString::fromStdString(box.text);
    if (this->text() != text)
        setText(text);
    if (isHidden()) {
        show();
        raise();
    }
    // Every double click that opens or moves the box takes the focus with it, so typing goes
    // into the box even when the canvas had the focus back.
    if (openings_ != box.openings) {
        openings_ = box.openings;
        setFocus(Qt::OtherFocusReason);
    }
}

} // namespace mivaro
