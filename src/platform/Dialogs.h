#pragma once

#include <optional>
#include <string>

namespace mivaro {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { Information, Warning };
enum class MessageResult { Ok, Cancel, Yes, No };

// Message boxes and file dialogs. The windows use a Qt implementation; tests script the answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageResult showMessage(const std::string& text, const std::string& caption,
                                      MessageButtons buttons, MessageIcon icon) = 0;
    // `filter` is in the "description|*.ext|description|*.ext" form; empty result = cancelled.
    virtual std::optional<std::string> openFileName(const std::string& filter) = 0;
    // The dialog starts on the filter whose pattern is "*." + `defaultExtension` (the first
    // filter when none is). When the user typed no extension, the extension of the filter
    // chosen last is appended (`defaultExtension` for a filter without a single extension).
    virtual std::optional<std::string> saveFileName(const std::string& filter,
                                                    const std::string& defaultExtension) = 0;
};

} // namespace mivaro
