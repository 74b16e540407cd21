#pragma once

#include "library/FunctionLibraryEditor.h"

#include <QDialog>
#include <memory>

namespace Ui {
class FunctionLibraryWindow;
}

namespace mivaro {

// "函数处理": lists, edits, adds and deletes the library's functions. The rules are the
// editor's; this window shows its view and forwards the user's edits and clicks. "关闭", the
// close box and Esc ask the unsaved question; "关闭" ends it with Accepted (the design window's
// list is then refilled), the close box and Esc with Rejected.
class FunctionLibraryWindow final : public QDialog {
    Q_OBJECT
public:
    FunctionLibraryWindow(FunctionLibrary& library, Dialogs& dialogs, QWidget* owner);
    ~FunctionLibraryWindow() override;

    const FunctionLibraryEditor& editor() const { return editor_; }

public slots:
    void reject() override;

private:
    void connectControls();
    void showView();

    std::unique_ptr<Ui::FunctionLibraryWindow> ui_;
    FunctionLibraryEditor editor_;
    // Set while the window writes its controls, whose change signals are not the user's edits.
    bool showing_ = false;
};

} // namespace mivaro
