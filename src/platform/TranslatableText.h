#pragma once

// Interface texts of the Qt-free rules: marked with QT_TRANSLATE_NOOP (from UiText.h, as the
// core marks its own), kept as the Chinese source here and translated where they are shown
// (QCoreApplication::translate, or Dialogs::translate in the rules).
#include "document/UiText.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace mivaro {

// `pattern` with "%1".."%9" replaced by `values` in one pass, as QString::arg does for a
// translated sentence: a value that itself holds "%2" stays as it is.
inline std::string FillText(const std::string& pattern, std::initializer_list<std::string> values) {
    return SubstituteArguments(pattern, std::vector<std::string>(values));
}

} // namespace mivaro
