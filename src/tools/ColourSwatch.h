#pragma once

#include <QFrame>
#include <optional>

namespace mivaro {

// A sunken box filled with one colour (red in the low byte); without a colour it shows the
// window's background.
class ColourSwatch final : public QFrame {
    Q_OBJECT
public:
    explicit ColourSwatch(QWidget* parent = nullptr);

    void setColour(std::optional<int> colour);
    std::optional<int> colour() const { return colour_; }

    QSize sizeHint() const override { return {40, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<int> colour_;
};

} // namespace mivaro
