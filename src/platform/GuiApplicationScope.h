#pragma once

#include <memory>

class QGuiApplication;

namespace mivaro {

// Makes sure a QGuiApplication exists while the scope lives, as text drawing needs one. Reuses
// the running application when there is one; otherwise creates one, on the offscreen platform
// unless QT_QPA_PLATFORM names another, and destroys it with the scope.
class GuiApplicationScope {
public:
    GuiApplicationScope();
    ~GuiApplicationScope();
    GuiApplicationScope(const GuiApplicationScope&) = delete;
    GuiApplicationScope& operator=(const GuiApplicationScope&) = delete;

private:
    // QGuiApplication keeps references to its arguments for its whole life.
    int argc_ = 0;
    char name_[7] = "mivaro";
    char platformOption_[10] = "-platform";
    char platform_[10] = "offscreen";
    char* argv_[4] = {};
    std::unique_ptr<QGuiApplication> application_;
};

} // namespace mivaro
