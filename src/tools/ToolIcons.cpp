/*
 * Paints the toolbar icons and the tool window's picture into pixmaps at run time with QPainter.
 * ToolIcon fills a transparent 24-pixel square, switches on the tool to one drawing routine, and
 * wraps the result in a QIcon; a tool value that matches no case leaves the icon blank. Several
 * routines translate and rotate the painter first, so their rectangles are laid out along the
 * drawn object's own axis. ToolWindowPicture draws a gridded plot with axes and two clipped
 * curves.
 */
#include "tools/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace mivaro {
namespace {

// The width and height of each icon pixmap, matching the toolbar's 24 x 24 icon size.
constexpr int IconSide = 24;

// The dark outline colour that several drawings share.
const QColor Ink(40, 40, 48);

// A pencil lying from the lower left to the upper right, its tip at (3, 21).
void DrawPencil(QPainter& p) {
    // After the translate and the -45 degree turn, x runs from the tip toward the upper right. The
    // wooden cone covers 0 to 6, the body 6 to 22 and the pink end 22 to 26.
    p.translate(3, 21);
    p.rotate(-45);
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(245, 190, 40));
    p.drawRect(QRectF(6, -3, 16, 6));
    p.setBrush(QColor(230, 120, 140));
    p.drawRect(QRectF(22, -3, 4, 6));
    p.setBrush(QColor(240, 215, 170));
    QPolygonF wood;
    wood << QPointF(0, 0) << QPointF(6, -3) << QPointF(6, 3);
    p.drawPolygon(wood);
    p.setBrush(Ink);
    QPolygonF lead;
    lead << QPointF(0, 0) << QPointF(2.2, -1.1) << QPointF(2.2, 1.1);
    p.drawPolygon(lead);
}

// Draws a two-tone eraser tilted by 35 degrees about (12, 13), with a dotted trail under it.
void DrawEraser(QPainter& p) {
    p.translate(12, 13);
    p.rotate(-35);
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(240, 130, 150));
    p.drawRoundedRect(QRectF(-9, -5, 11, 10), 2, 2);
    p.setBrush(QColor(235, 235, 245));
    p.drawRoundedRect(QRectF(2, -5, 8, 10), 2, 2);
    // Returning to plain icon coordinates keeps the dotted trail level at y 22.
    p.resetTransform();
    p.setPen(QPen(QColor(150, 150, 160), 1, Qt::DotLine));
    p.drawLine(3, 22, 21, 22);
}

// Draws a tilted bucket, its body a trapezoid narrowing downward, with a blue rim, a handle arc,
// and an untilted drop to its right.
void DrawBucket(QPainter& p) {
    p.setPen(QPen(Ink, 1));
    p.translate(10, 13);
    p.rotate(-25);
    p.setBrush(QColor(200, 205, 215));
    QPainterPath body;
    body.moveTo(-7, -5);
    body.lineTo(7, -5);
    body.lineTo(5, 8);
    body.lineTo(-5, 8);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(QColor(40, 120, 230));
    p.drawEllipse(QRectF(-7, -7, 14, 4));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the
    // ellipse, which forms the handle.
    p.drawArc(QRectF(-6, -12, 12, 10), 0, 180 * 16);
    p.resetTransform();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 120, 230));
    QPainterPath drop;
    drop.moveTo(20, 12);
    drop.cubicTo(18, 16, 17, 18, 19.5, 20);
    drop.cubicTo(22, 18, 22, 16, 20, 12);
    p.drawPath(drop);
}

// Along the rotated x axis: the tube runs from 2 to 14 and the bulb from 14 to 22, with red liquid
// inside the tube and a thicker two-pixel nozzle at the tip.
void DrawDropper(QPainter& p) {
    p.translate(4, 20);
    p.rotate(-45);
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(220, 235, 250));
    p.drawRect(QRectF(2, -2, 12, 4));
    p.setBrush(Ink);
    p.drawRoundedRect(QRectF(14, -4, 8, 8), 2, 2);
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(3, -1, 6, 2));
    p.setPen(QPen(Ink, 1.5));
    p.drawLine(QPointF(0, 0), QPointF(2, 0));
}

// Along the rotated x axis: the handle runs from 9 to 23, the ferrule from 6 to 10 overlapping it,
// and a green tuft curves to a point near x -1.
void DrawBrush(QPainter& p) {
    p.translate(5, 19);
    p.rotate(-45);
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(150, 100, 60));
    p.drawRect(QRectF(9, -1.5, 14, 3));
    p.setBrush(QColor(190, 190, 200));
    p.drawRect(QRectF(6, -2.5, 4, 5));
    p.setBrush(QColor(40, 160, 80));
    QPainterPath tuft;
    tuft.moveTo(6, -2.5);
    tuft.cubicTo(2, -3, 0, -1, -1, 0);
    tuft.cubicTo(0, 1, 2, 3, 6, 2.5);
    tuft.closeSubpath();
    p.drawPath(tuft);
}

void DrawLetter(QPainter& p) {
    // When this face is not installed, Qt's font matching picks a substitute, so the letter's look
    // can vary between systems.
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(20);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Ink);
    // Draws a bold "A" centred in the left 20 x 22 pixels, with a blue text cursor to its right.
    p.drawText(QRect(0, 0, 20, 22), Qt::AlignCenter, QStringLiteral("A"));
    p.setPen(QPen(QColor(40, 120, 230), 1.5));
    p.drawLine(QPointF(20.5, 4), QPointF(20.5, 21));
}

// The half-pixel offsets put the one-pixel axis lines on pixel centres, so antialiasing keeps them
// sharp.
void DrawAxes(QPainter& p) {
    p.setPen(QPen(QColor(120, 120, 130), 1));
    p.drawLine(QPointF(2, 12.5), QPointF(22, 12.5));
    p.drawLine(QPointF(11.5, 2), QPointF(11.5, 22));
}

void DrawFunction(QPainter& p) {
    DrawAxes(p);
    QPainterPath curve;
    // The loop takes 41 samples at 0.5-pixel steps, covering x from 2 to 22. The wave is centred
    // on the vertical axis with amplitude 7, and it is subtracted because screen y grows downward.
    for (int i = 0; i <= 40; ++i) {
        const double x = 2 + i * 0.5;
        const double y = 12.5 - 7 * std::sin((x - 11.5) / 3.2);
        if (i == 0)
            curve.moveTo(x, y);
        else
            curve.lineTo(x, y);
    }
    p.setPen(QPen(QColor(210, 50, 50), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}

// Draws an outlined rectangle and ellipse that overlap, with translucent fills at alpha 60, plus a
// short line segment.
void DrawFigures(QPainter& p) {
    p.setPen(QPen(QColor(40, 120, 230), 1.5));
    p.setBrush(QColor(40, 120, 230, 60));
    p.drawRect(QRectF(2.5, 4.5, 12, 10));
    p.setPen(QPen(QColor(210, 50, 50), 1.5));
    p.setBrush(QColor(210, 50, 50, 60));
    p.drawEllipse(QRectF(8.5, 9.5, 13, 11));
    p.setPen(QPen(Ink, 1.5));
    p.drawLine(QPointF(3, 21), QPointF(10, 17));
}

void DrawParametric(QPainter& p) {
    DrawAxes(p);
    QPainterPath curve;
    // The loop takes 121 samples of t from 0 to 2π, tracing x = sin 2t, y = sin 3t scaled by 8.5
    // about the axes' crossing. The last point equals the first, so the curve closes.
    for (int i = 0; i <= 120; ++i) {
        const double t = i * 6.283185307 / 120;
        const QPointF point(11.5 + 8.5 * std::sin(2 * t), 12.5 - 8.5 * std::sin(3 * t));
        if (i == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    p.setPen(QPen(QColor(40, 150, 90), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}

// Draws a framed sky with a sun and green hills along its bottom edge.
void DrawPicture(QPainter& p) {
    p.setPen(QPen(Ink, 1));
    p.setBrush(QColor(200, 225, 250));
    p.drawRect(QRectF(2.5, 4.5, 19, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 200, 40));
    p.drawEllipse(QRectF(14, 7, 5, 5));
    p.setBrush(QColor(60, 150, 80));
    QPolygonF hills;
    hills << QPointF(3, 19) << QPointF(9, 10) << QPointF(13, 15) << QPointF(16, 12)
          << QPointF(21, 19);
    p.drawPolygon(hills);
}

} // namespace

QIcon ToolIcon(ToolKind tool) {
    QPixmap pixmap(IconSide, IconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (tool) {
    case ToolKind::Pencil:
        DrawPencil(painter);
        break;
    case ToolKind::Eraser:
        DrawEraser(painter);
        break;
    case ToolKind::Fill:
        DrawBucket(painter);
        break;
    case ToolKind::PickColour:
        DrawDropper(painter);
        break;
    case ToolKind::Brush:
        DrawBrush(painter);
        break;
    case ToolKind::InsertText:
        DrawLetter(painter);
        break;
    case ToolKind::AddFunction:
        DrawFunction(painter);
        break;
    case ToolKind::AddFigure:
        DrawFigures(painter);
        break;
    case ToolKind::AddParametric:
        DrawParametric(painter);
        break;
    case ToolKind::AddPicture:
        DrawPicture(painter);
        break;
    }
    // Ending the painter finishes drawing on the pixmap before QIcon takes it.
    painter.end();
    return QIcon(pixmap);
}

QPixmap ToolWindowPicture() {
    // A new QPixmap's contents are uninitialised, so the gradient fill over the whole rectangle
    // must come before anything else.
    QPixmap pixmap(80, 48);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 48);
    sky.setColorAt(0, QColor(250, 252, 255));
    sky.setColorAt(1, QColor(215, 228, 245));
    p.fillRect(pixmap.rect(), sky);
    p.setPen(QPen(QColor(200, 210, 225), 1));
    // Grid lines every 12 pixels, offset by half a pixel onto pixel centres.
    for (int x = 8; x < 80; x += 12)
        p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, 48));
    for (int y = 6; y < 48; y += 12)
        p.drawLine(QPointF(0, y + 0.5), QPointF(80, y + 0.5));
    p.setPen(QPen(QColor(90, 90, 100), 1));
    // The x axis at y 30.5 and the y axis at x 32.5, each with a filled arrowhead at its positive
    // end.
    p.drawLine(QPointF(2, 30.5), QPointF(77, 30.5));
    p.drawLine(QPointF(32.5, 46), QPointF(32.5, 2));
    p.setBrush(QColor(90, 90, 100));
    p.drawPolygon(QPolygonF({QPointF(78, 30.5), QPointF(73, 28), QPointF(73, 33)}));
    p.drawPolygon(QPolygonF({QPointF(32.5, 1), QPointF(30, 6), QPointF(35, 6)}));
    p.setBrush(Qt::NoBrush);
    QPainterPath parabola;
    QPainterPath wave;
    for (int i = 0; i <= 70; ++i) {
        const double x = 4 + i;
        // u is x measured from the y axis in 12-pixel units; the parabola is 6u² − 10 and the wave
        // is 9 sin 1.6u, both in pixels above the x axis. For example, x = 44.5 gives u = 1, a
        // parabola point at y 34.5 and a wave point near y 21.5.
        const double u = (x - 32.5) / 12.0;
        const QPointF onParabola(x, 30.5 - (u * u * 6 - 10));
        const QPointF onWave(x, 30.5 - 9 * std::sin(u * 1.6));
        if (i == 0) {
            parabola.moveTo(onParabola);
            wave.moveTo(onWave);
        } else {
            parabola.lineTo(onParabola);
            wave.lineTo(onWave);
        }
    }
    p.save();
    // The parabola runs past the top edge; the clip keeps both curves off the one-pixel frame
    // drawn afterwards, and restore removes the clip again.
    p.setClipRect(pixmap.rect().adjusted(1, 1, -1, -1));
    p.setPen(QPen(QColor(40, 120, 230), 1.6));
    p.drawPath(parabola);
    p.setPen(QPen(QColor(210, 50, 50), 1.6));
    p.drawPath(wave);
    p.restore();
    p.setPen(QPen(QColor(150, 160, 180), 1));
    p.drawRect(QRectF(0.5, 0.5, 79, 47));
    p.end();
    return pixmap;
}

} // namespace mivaro
