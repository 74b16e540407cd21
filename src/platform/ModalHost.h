#pragma once

class QDialog;
class QWidget;

namespace mivaro {

// The program's one way of opening a modal window: the five tool windows are disabled while it
// is open and enabled again, in the same order, when it closes.
class ModalHost {
public:
    virtual ~ModalHost() = default;
    // Runs `dialog` modally; its result.
    virtual int runModal(QDialog& dialog) = 0;
    // The main window: the owner of the library windows.
    virtual QWidget* mainWindow() const = 0;
};

} // namespace mivaro
