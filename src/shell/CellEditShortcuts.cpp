/*
 * Filters ShortcutOverride events so that the program's shortcuts give way to an open cell editor
 * of an item view. EditorWithFocus walks up from the focus widget to find a widget sitting
 * directly in a view's viewport, and the filter acts only on the event sent to the focus widget
 * itself. A key that matches an endEditFirst action commits and closes the editor, then lets the
 * shortcut run. A key that matches a held action is accepted, so the editor gets the key instead
 * of the shortcut.
 */
#include "shell/CellEditShortcuts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace mivaro {
namespace {

struct CellEditor {
    QAbstractItemView* view = nullptr;
    QWidget* editor = nullptr; // the delegate's widget, a child of the view's viewport
};

// Walks the parent chain because the focused widget may be nested inside the delegate's editor;
// the result is empty when nothing has the focus or no ancestor sits in a viewport.
CellEditor EditorWithFocus() {
    for (QWidget* widget = QApplication::focusWidget(); widget; widget = widget->parentWidget()) {
        QWidget* parent = widget->parentWidget();
        if (!parent)
            break;
        if (auto* view = qobject_cast<QAbstractItemView*>(parent->parentWidget());
            view && parent == view->viewport())
            return {view, widget};
    }
    return {};
}

// Only an exact match counts, so a partial match of a longer key sequence does not trigger
// anything.
bool Triggers(const QList<QAction*>& actions, const QKeySequence& keys) {
    for (const QAction* action : actions)
        for (const QKeySequence& shortcut : action->shortcuts())
            if (shortcut.matches(keys) == QKeySequence::ExactMatch)
                return true;
    return false;
}

} // namespace

CellEditShortcuts::CellEditShortcuts(QList<QAction*> endEditFirst, QList<QAction*> held,
                                     QObject* parent)
    : QObject(parent), endEditFirst_(std::move(endEditFirst)), held_(std::move(held)) {}

bool CellEditShortcuts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const CellEditor cell = EditorWithFocus();
    // The same event may pass other watched objects, and acting only where it reaches the focus
    // widget keeps the edit from being ended twice.
    if (!cell.view || watched != QApplication::focusWidget())
        return false;
    const QKeySequence keys(static_cast<QKeyEvent*>(event)->keyCombination());
    if (Triggers(endEditFirst_, keys)) {
        // What the delegate does when the cell loses the focus: keep the text, close the cell.
        QAbstractItemDelegate* delegate =
            cell.view->itemDelegateForIndex(cell.view->currentIndex());
        // The data is committed before the editor closes, since closing alone would drop the typed
        // text; returning false afterwards lets the save shortcut run with the cell's value
        // already in the model.
        emit delegate->commitData(cell.editor);
        emit delegate->closeEditor(cell.editor, QAbstractItemDelegate::NoHint);
        return false;
    }
    if (Triggers(held_, keys)) {
        // Accepting the override sends the key to the editor as an ordinary key press, and the
        // shortcut does not fire.
        event->accept();
        return true;
    }
    return false;
}

} // namespace mivaro
