#pragma once

#include "document/FontSpec.h"

#include <optional>
#include <string>

namespace mivaro {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { Information, Warning };
enum class MessageResult { Ok, Cancel, Yes, No };

// A font together with the colour its text is drawn in, as the font dialogs choose them.
struct FontWithColour {
    FontSpec font;
    int colour = 0; // red in the low byte

    bool operator==(const FontWithColour&) const = default;
};

// Message boxes and the common dialogs. The windows use a Qt implementation; tests script the
// answers.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual MessageResult showMessage(const std::string& text, const std::string& caption,
                                      MessageButtons buttons, MessageIcon icon) = 0;
    // `filter` is in the "description|*.ext|description|*.ext" form; `title` is the dialog's
    // caption (empty: the platform's own); the dialog starts on `initialFile` as the file name
    // (empty: the platform's own start); empty result = cancelled.
    virtual std::optional<std::string>
    openFileName(const std::string& filter, const std::string& title = std::string(),
                 const std::string& initialFile = std::string()) = 0;
    // The dialog starts on the filter whose pattern is "*." + `defaultExtension` (the first
    // filter when none is). When the user typed no extension, the extension of the filter
    // chosen last is appended (`defaultExtension` for a filter without a single extension).
    virtual std::optional<std::string> saveFileName(const std::string& filter,
                                                    const std::string& defaultExtension) = 0;
    // The font dialog with its colour choice, opened on `initial`; nullopt = cancelled. The
    // font's angle is not the dialog's business and comes back as it went in.
    virtual std::optional<FontWithColour> chooseFont(const FontWithColour& initial) = 0;
    // The colour dialog, opened on `initial` (red in the low byte); nullopt = cancelled.
    virtual std::optional<int> chooseColour(int initial) = 0;
    // An interface text of the Qt-free rules, marked QT_TRANSLATE_NOOP(context, source), in the
    // interface's language; the Chinese source itself where nothing translates (tests).
    virtual std::string translate(const char* context, const char* source) const {
        (void)context;
        return source;
    }
};

} // namespace mivaro
