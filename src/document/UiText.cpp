/*
 * Turns a UiText tree into a display string. A pattern is translated, its arguments are rendered
 * recursively, then all of them are substituted in one left-to-right scan.
 */
#include "document/UiText.h"

namespace mivaro {

std::string SubstituteArguments(std::string_view pattern,
                                const std::vector<std::string>& arguments) {
    std::string result;
    result.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            pattern[i + 1] <= '9') {
            // Only one digit follows the percent sign, so "%12" is argument 1 followed by "2"; a
            // marker beyond the argument count is copied as typed.
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < arguments.size()) {
                result += arguments[index];
                ++i;
                continue;
            }
        }
        result += pattern[i];
    }
    return result;
}

std::string UiText::render(const UiTranslator& translate) const {
    // A null source marks a verbatim value or a joined list: the verbatim text comes first, then
    // each part rendered in turn.
    if (source_ == nullptr) {
        std::string joined = verbatim_;
        for (const UiText& part : arguments_)
            joined += part.render(translate);
        return joined;
    }
    const std::string pattern = translate ? translate(context_, source_) : std::string(source_);
    if (arguments_.empty())
        return pattern;
    std::vector<std::string> rendered;
    rendered.reserve(arguments_.size());
    for (const UiText& argument : arguments_)
        rendered.push_back(argument.render(translate));
    return SubstituteArguments(pattern, rendered);
}

} // namespace mivaro
