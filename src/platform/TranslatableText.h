#pragma once

#include <initializer_list>
#include <string>

// Marks an interface text for lupdate in code without Qt. The text stays the Chinese source
// here and is translated where it is shown (QCoreApplication::translate, or
// Dialogs::translate in the Qt-free rules). The definition is Qt's own, token for token, so
// both may be seen in one file.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace mivaro {

// `pattern` with "%1".."%9" replaced by `values` in one pass, as QString::arg does for a
// translated sentence: a value that itself holds "%2" stays as it is.
inline std::string FillText(const std::string& pattern, std::initializer_list<std::string> values) {
    std::string filled;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char next = at + 1 < pattern.size() ? pattern[at + 1] : '\0';
        if (pattern[at] == '%' && next >= '1' && next <= '9' &&
            static_cast<std::size_t>(next - '1') < values.size()) {
            filled += *(values.begin() + (next - '1'));
            ++at;
        } else {
            filled += pattern[at];
        }
    }
    return filled;
}

} // namespace mivaro
