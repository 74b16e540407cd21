#pragma once

#include "platform/ModalHost.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

namespace mivaro::testing {

// Stands in for the modal pattern: instead of running an event loop it hands the open dialog
// to the test's script, which may fill it and press its buttons, and records its caption.
class ScriptedModalHost final : public ModalHost {
public:
    // Acts on the dialog and returns its result; without a script the dialog is rejected.
    std::function<int(QDialog&)> script;
    std::vector<QString> opened; // captions, in order
    QWidget* owner = nullptr;

    int runModal(QDialog& dialog) override {
        opened.push_back(dialog.windowTitle());
        return script ? script(dialog) : QDialog::Rejected;
    }
    QWidget* mainWindow() const override { return owner; }
};

} // namespace mivaro::testing
