/*
 * Paints the start-up cover picture once and shows it as a frameless splash window masked by that
 * picture. Picture draws a rounded card, axes, a sine curve and two lines of text over a yellow
 * background. The constructor builds the window mask from the yellow key colour, places the window
 * in the middle of the primary screen's available area and schedules its own deletion. paintEvent
 * only copies the stored picture.
 */
#include "shell/CoverWindow.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace mivaro {
namespace {

constexpr int Width = 736;
constexpr int Height = 260;
constexpr int DisplayMilliseconds = 2500;
// The key colour for the mask: only pixels of exactly this colour decide the window's shape, so
// nothing else drawn may use it.
const QColor Transparent(255, 255, 0);

} // namespace

QImage CoverWindow::Picture() {
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Transparent);
    QPainter painter(&image);
    // Shapes keep hard edges: blended edge pixels would not be yellow and would show.
    QPainterPath card;
    // The card covers the whole image, so only its rounded corners keep the yellow background.
    card.addRoundedRect(QRectF(0, 0, Width, Height), 28, 28);
    painter.fillPath(card, QColor(250, 250, 246));
    // The border is stroked on the image's edge, so half of the 6-pixel pen falls outside the
    // image and about 3 pixels show.
    painter.setPen(QPen(QColor(40, 70, 120), 6));
    painter.drawPath(card);

    painter.setPen(QPen(QColor(90, 90, 90), 2));
    painter.drawLine(40, 160, 300, 160);
    painter.drawLine(110, 230, 110, 30);
    QPainterPath curve;
    // One point is taken for each pixel column from 40 to 300. At x = 110 the sine is 0, so the
    // curve crosses the axis line at y = 160, and it swings 60 pixels either way, between y = 100
    // and y = 220.
    for (int x = 40; x <= 300; ++x) {
        const double y = 160 - 60 * std::sin((x - 110) / 28.0);
        if (x == 40)
            curve.moveTo(x, y);
        else
            curve.lineTo(x, y);
    }
    // Antialiasing is turned on only here because everything drawn from this point lies inside the
    // card, so no blended pixel borders the yellow background.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 40, 40), 4));
    painter.drawPath(curve);

    QFont title = painter.font();
    title.setPixelSize(64);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(40, 70, 120));
    painter.drawText(QRect(330, 50, 380, 90), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Mivaro"));
    QFont subtitle = painter.font();
    subtitle.setPixelSize(26);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.setPen(QColor(60, 60, 60));
    painter.drawText(QRect(334, 140, 380, 40), Qt::AlignLeft | Qt::AlignVCenter,
                     tr("函数绘图与坐标作图"));
    painter.drawText(QRect(334, 185, 380, 30), Qt::AlignLeft | Qt::AlignVCenter, tr("正在启动……"));
    return image;
}

CoverWindow::CoverWindow(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), picture_(Picture()) {
    // The window is deleted when it is closed, and closing it does not end the program even if it
    // is the last window shown.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(picture_.size());
    setMask(QBitmap::fromImage(picture_.createMaskFromColor(Transparent.rgb(), Qt::MaskInColor)));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // With an available area of 1920 by 1040 at top 0, this gives (960 − 368, (1040 − 260) / 2) =
    // (592, 390); x is taken from half the width without the area's left offset.
    move(screen.width() / 2 - Width / 2, screen.top() + (screen.height() - Height) / 2);
    // After 2500 ms the window deletes itself; if it was closed earlier, the pending call goes
    // away with the object.
    QTimer::singleShot(DisplayMilliseconds, this, &QObject::deleteLater);
}

void CoverWindow::paintEvent(QPaintEvent*) {
    QPainter(this).drawImage(0, 0, picture_);
}

} // namespace mivaro
