#pragma once

#include <QImage>
#include <QWidget>

namespace mivaro {

// The cover shown while the program starts: a frameless window in the shape of its picture
// (pure yellow is transparent), centred horizontally, that removes itself after a while.
class CoverWindow final : public QWidget {
    Q_OBJECT
public:
    explicit CoverWindow(QWidget* owner);

    // The picture whose non-yellow pixels give the window its shape.
    static QImage Picture();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

} // namespace mivaro
