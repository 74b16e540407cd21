/*
 * Builds the argument list in the member buffers and creates the application only when none runs;
 * otherwise application_ stays null.
 */
#include "platform/GuiApplicationScope.h"

#include <QGuiApplication>

namespace mivaro {

GuiApplicationScope::GuiApplicationScope() {
    if (QCoreApplication::instance() != nullptr)
        return;
    argv_[argc_++] = name_;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        argv_[argc_++] = platformOption_;
        argv_[argc_++] = platform_;
    }
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

GuiApplicationScope::~GuiApplicationScope() = default;

} // namespace mivaro
