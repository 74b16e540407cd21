#pragma once

#include "tools/ChangeNotifier.h"

#include <QImage>
#include <QWidget>

namespace mivaro {

class PicturePlacement;

// The rubber band of a picture placement on the canvas: shows the picture stretched into the
// box the placement holds. The mouse passes through it to the canvas, which keeps receiving
// the placement's moves and its release.
class PlacementBox final : public QWidget {
    Q_OBJECT
public:
    PlacementBox(PicturePlacement& placement, QWidget& canvas);

    // The decoded picture the box shows (null when its bytes are no picture).
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showBox();

    PicturePlacement& placement_;
    ChangeNotifier::Subscription placementChanged_;
    QImage picture_;
    unsigned generation_ = 0; // of the decoded picture; 0 for none
};

} // namespace mivaro
