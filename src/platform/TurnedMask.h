#pragma once

#include <QImage>
#include <QPoint>

namespace mivaro {

// Paints a text mask on `image`, turned counter-clockwise about the anchor (x, y) by the angle
// whose cosine and sine are given. The mask is ARGB32 and inked where its alpha is not 0; its
// pixel (0, 0) lies at `maskOrigin` in the frame of the upright text, whose origin is the anchor.
// Every image pixel whose centre the turned mask covers takes `colour`, and so does the pixel
// under the turned centre of every inked mask pixel: sampling alone lets thin strokes such as
// the minus sign of a small font vanish at some angles.
void PaintTurnedMask(QImage& image, const QImage& mask, QPoint maskOrigin, int x, int y,
                     double cosine, double sine, QRgb colour);

} // namespace mivaro
