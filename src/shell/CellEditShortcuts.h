#pragma once

#include <QList>
#include <QObject>

class QAction;

namespace mivaro {

// The program's shortcuts work in every window but not in a grid cell being edited, where the
// keys belong to the cell: there they do nothing, except the save keys, which end the edit
// first so that the saved file holds what was typed.
class CellEditShortcuts final : public QObject {
    Q_OBJECT
public:
    // `endEditFirst` are run after ending the edit; `held` are kept from the cell.
    CellEditShortcuts(QList<QAction*> endEditFirst, QList<QAction*> held, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QAction*> endEditFirst_;
    QList<QAction*> held_;
};

} // namespace mivaro
