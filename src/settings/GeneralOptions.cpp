/*
 * Applies each control of the general options panel to the document's settings at once. Each
 * change sits inside a SettingsStep for undo and is followed by setting the modified flag. view
 * packs the current settings into texts and flags for the window to show. For each axis the class
 * also keeps the font and colour that the font dialog opens on. refresh seeds them from the
 * document, and chooseLabelFont updates them with each accepted choice.
 */
#include "settings/GeneralOptions.h"

#include "document/ApplicationState.h"
#include "document/Document.h"
#include "document/DocumentChange.h"
#include "platform/TranslatableText.h"
#include "settings/BoxNumbers.h"

#include <cstddef>
#include <string>

namespace mivaro {
namespace {

// Maps axis 0 and axis 1 to their label colour slots in settings.colours.
constexpr std::array<int, 2> LabelColour = {XLabelColour, YLabelColour};

std::size_t Index(int axis) {
    return static_cast<std::size_t>(axis);
}

} // namespace

GeneralOptions::GeneralOptions(Document& document, ApplicationState& state, Dialogs& dialogs)
    : document_(document), state_(state), dialogs_(dialogs) {
    refresh();
}

void GeneralOptions::refresh() {
    const DocumentSettings& settings = document_.settings;
    // Copies both the label font and its colour slot, so the dialog opens on what the document
    // holds.
    for (int axis = 0; axis < 2; ++axis)
        fontDialog_[Index(axis)] = {settings.labelFont[Index(axis)],
                                    settings.colours[Index(LabelColour[Index(axis)])]};
}

GeneralOptionsView GeneralOptions::view() const {
    const DocumentSettings& settings = document_.settings;
    return {BoxText(settings.sizes[PenSize]), BoxText(settings.sizes[AxisSize]), settings.axisLabel,
            settings.drawAxis, settings.eraseOnRedraw};
}

// Typing into one box is one undo step, however many keys it takes.
void GeneralOptions::editPenSize(std::string_view text) {
    const SettingsStep step(changeLog_, document_, QT_TRANSLATE_NOOP("UndoCaption", "画笔尺寸"),
                            true, "penSize");
    document_.settings.sizes[PenSize] = BoxInteger(text);
    modified();
}

void GeneralOptions::editAxisSize(std::string_view text) {
    const SettingsStep step(changeLog_, document_, QT_TRANSLATE_NOOP("UndoCaption", "坐标轴尺寸"),
                            true, "axisSize");
    document_.settings.sizes[AxisSize] = BoxInteger(text);
    modified();
}

void GeneralOptions::editAxisLabel(int axis, std::string_view text) {
    const SettingsStep step(changeLog_, document_, QT_TRANSLATE_NOOP("UndoCaption", "坐标轴标注"),
                            true, "axisLabel" + std::to_string(axis));
    document_.settings.axisLabel[Index(axis)] = text;
    modified();
}

void GeneralOptions::clickDrawAxis(int axis, bool checked) {
    // Only axis 0 gets the x caption; any other value gets the y caption.
    const SettingsStep step(changeLog_, document_,
                            axis == 0 ? QT_TRANSLATE_NOOP("UndoCaption", "绘制 x 轴")
                                      : QT_TRANSLATE_NOOP("UndoCaption", "绘制 y 轴"));
    document_.settings.drawAxis[Index(axis)] = checked;
    modified();
}

void GeneralOptions::clickEraseOnRedraw(bool checked) {
    // Whether a Redraw erases does not change what it shows.
    const SettingsStep step(changeLog_, document_,
                            QT_TRANSLATE_NOOP("UndoCaption", "重新绘制时擦除原图像"), false);
    document_.settings.eraseOnRedraw = checked;
    modified();
}

bool GeneralOptions::chooseLabelFont(int axis) {
    FontWithColour& last = fontDialog_[Index(axis)];
    const std::optional<FontWithColour> chosen = dialogs_.chooseFont(last);
    // On cancel neither the remembered dialog values nor the document change.
    if (!chosen)
        return false;
    // The remembered values take the whole choice, angle included; only the document keeps its own
    // angle.
    last = *chosen;
    const SettingsStep step(changeLog_, document_, QT_TRANSLATE_NOOP("UndoCaption", "字体"));
    // The angle belongs to the axis drawing, which sets it from the axis angle.
    FontSpec& font = document_.settings.labelFont[Index(axis)];
    const int angle = font.angle;
    font = chosen->font;
    // For example, a document angle of 90 and a dialog angle of 0 leave the label at 90.
    font.angle = angle;
    document_.settings.colours[Index(LabelColour[Index(axis)])] = chosen->colour;
    modified();
    return true;
}

// The reference points into fontDialog_ and its contents change on refresh and on each accepted
// chooseLabelFont.
const FontWithColour& GeneralOptions::fontDialogValues(int axis) const {
    return fontDialog_[Index(axis)];
}

void GeneralOptions::modified() {
    state_.documentModified = true;
}

} // namespace mivaro
