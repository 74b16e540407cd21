#pragma once

#include <QListWidget>
#include <QMetaObject>
#include <functional>
#include <string>
#include <vector>

namespace mivaro {

// Makes `list` show `lines` with line `current` (-1: none) selected, changing only what differs,
// so that renaming one line keeps the list's scroll position.
inline void ShowLines(QListWidget& list, const std::vector<std::string>& lines, int current) {
    const int count = static_cast<int>(lines.size());
    while (list.count() > count)
        delete list.takeItem(list.count() - 1);
    for (int i = 0; i < count; ++i) {
        const QString text = QString::fromStdString(lines[static_cast<std::size_t>(i)]);
        if (i < list.count()) {
            if (list.item(i)->text() != text)
                list.item(i)->setText(text);
        } else {
            list.addItem(text);
        }
    }
    if (list.currentRow() != current)
        list.setCurrentRow(current);
}

// Runs `choose` with the line the user chose in `list`, once the list has finished with the
// click: `choose` may ask a question in a message box, and the list must not select the clicked
// line behind it once that was answered. Changes the window makes itself (while `showing`) are
// not choices.
inline void OnLineChosen(QListWidget& list, QObject& window, const bool& showing,
                         std::function<void(int row)> choose) {
    QObject::connect(&list, &QListWidget::currentRowChanged, &window,
                     [&window, &showing, choose = std::move(choose)](int row) {
                         if (showing)
                             return;
                         QMetaObject::invokeMethod(
                             &window, [choose, row] { choose(row); }, Qt::QueuedConnection);
                     });
}

} // namespace mivaro
