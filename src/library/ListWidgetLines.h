#pragma once

#include <QListWidget>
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

} // namespace mivaro
