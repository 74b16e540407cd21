#pragma once

#include <QWidget>

namespace mivaro {

// The round preview of a stroke thickness: a dot as wide as the stroke's pen plus one pixel.
class ThicknessPreview final : public QWidget {
    Q_OBJECT
public:
    explicit ThicknessPreview(QWidget* parent = nullptr);

    void setDiameter(int diameter);
    int diameter() const { return diameter_; }

    QSize sizeHint() const override { return {MostShown + 2, MostShown + 2}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The slider's largest thickness, 20, plus one; larger thicknesses from files show as this.
    static constexpr int MostShown = 21;
    int diameter_ = 2;
};

} // namespace mivaro
