#pragma once

#include "tools/ChangeNotifier.h"

#include <QWidget>
#include <vector>

class QGridLayout;
class QLineEdit;
class QToolButton;

namespace mivaro {

class ColourSwatch;
class Dialogs;
class StyleFields;

// "名称" (optional), "颜色" and "线宽" of an entry page. The colour button's menu offers
// "跟随前景色" first, then the colour dialog. Shows the fields' state and hands input to them.
class StyleRow final : public QWidget {
    Q_OBJECT
public:
    StyleRow(StyleFields& fields, Dialogs& dialogs, bool withLabel, QWidget* parent = nullptr);

    QLineEdit* labelBox() const { return label_; }
    QToolButton* colourButton() const { return colour_; }
    QLineEdit* widthBox() const { return width_; }
    // The row's boxes and button in reading order.
    std::vector<QWidget*> controls() const;

    // Puts the row into a page's grid just above its "加入" button.
    static void InsertAbove(QGridLayout& layout, QWidget& addButton, StyleRow& row);

private:
    void showFields();

    StyleFields& fields_;
    QLineEdit* label_ = nullptr;
    QToolButton* colour_;
    ColourSwatch* swatch_;
    QLineEdit* width_;
    ChangeNotifier::Subscription fieldsChanged_;
};

} // namespace mivaro
