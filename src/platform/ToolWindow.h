#pragma once

#include <QWidget>

namespace mivaro {

// A floating window owned by the main window. Its close box only hides it: tool windows live
// as long as the program does, and the View menu brings them back as they were.
class ToolWindow : public QWidget {
    Q_OBJECT
public:
    ToolWindow(const QString& caption, QWidget* owner);

signals:
    // The user hid the window with its close box.
    void hiddenByCloseBox();

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace mivaro
