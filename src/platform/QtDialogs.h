#pragma once

#include "platform/Dialogs.h"

class QWidget;

namespace mivaro {

// Converts "描述|*.ext|描述|*.ext" into Qt's "描述 (*.ext);;描述 (*.ext)". A description that
// already ends in its pattern, in ASCII or full-width brackets, shows it once; "*.*" becomes
// "*", every file.
std::string QtFileFilter(const std::string& filter);

class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}
    MessageResult showMessage(const std::string& text, const std::string& caption,
                              MessageButtons buttons, MessageIcon icon) override;
    std::optional<std::string>
    openFileName(const std::string& filter, const std::string& title = std::string(),
                 const std::string& initialFile = std::string()) override;
    std::optional<std::string> saveFileName(const std::string& filter,
                                            const std::string& defaultExtension) override;
    std::optional<FontWithColour> chooseFont(const FontWithColour& initial) override;
    std::optional<int> chooseColour(int initial) override;
    std::string translate(const char* context, const char* source) const override;

private:
    QWidget* parent_;
};

} // namespace mivaro
