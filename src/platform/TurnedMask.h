#pragma once

#include <QImage>
#include <QPoint>
#include <span>
#include <vector>

namespace mivaro {

// The pixels a text mask paints when it is turned counter-clockwise about its anchor by the
// angle whose cosine and sine are given, as offsets from the anchor. The mask is ARGB32 and
// inked where its alpha is not 0; its pixel (0, 0) lies at `maskOrigin` in the frame of the
// upright text, whose origin is the anchor. A pixel is painted when the turned mask covers its
// centre, and so is the pixel under the turned centre of every inked mask pixel: sampling alone
// lets thin strokes such as the minus sign of a small font vanish at some angles. A pixel may
// be listed twice. The offsets do not depend on where the anchor lies, so they can be kept.
std::vector<QPoint> TurnedMaskPixels(const QImage& mask, QPoint maskOrigin, double cosine,
                                     double sine);

// Paints `colour` at the pixels that lie on the image, given as offsets from (x, y).
void PaintPixels(QImage& image, std::span<const QPoint> pixels, int x, int y, QRgb colour);

// The two together: the mask turned about (x, y) painted on the image.
void PaintTurnedMask(QImage& image, const QImage& mask, QPoint maskOrigin, int x, int y,
                     double cosine, double sine, QRgb colour);

} // namespace mivaro
