/*
 * Builds the canvas's accessible description from the entry count and, when there are ranges, the
 * four range texts.
 */
#include "shell/CanvasDescription.h"

#include <QCoreApplication>

namespace mivaro {

QString CanvasDescription(std::size_t entryCount, const std::optional<VisibleRanges>& ranges) {
    const QString count = QString::number(entryCount);
    // Without ranges only the count fills the text.
    if (!ranges)
        return QCoreApplication::translate("CanvasDescription",
                                           "条目数：%1。两轴平行，没有坐标范围。")
            .arg(count);
    // The range strings go in as given, with no number formatting here.
    return QCoreApplication::translate("CanvasDescription",
                                       "条目数：%1。x 从 %2 到 %3，y 从 %4 到 %5。")
        .arg(count, QString::fromStdString(ranges->xFrom), QString::fromStdString(ranges->xTo),
             QString::fromStdString(ranges->yFrom), QString::fromStdString(ranges->yTo));
}

} // namespace mivaro
