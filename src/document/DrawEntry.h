#pragma once

#include <cstdint>
#include <string>

namespace mivaro {

// Stored as a plain int; files may hold values outside the named ones.
enum class EntryType : std::int32_t {
    None = 0, // added in the record window and not yet edited
    Function = 1,
    Figure = 2, // figure, stroke, fill or picture
    Parametric = 3,
    Text = 4,
};

enum class FormulaForm : std::int32_t {
    None = 0,
    Normal = 1,
    Tavel = 2,
};

// Grid labels of the two enumerations ("1-函数", "1-普通式"); empty for other values.
const char* EntryTypeLabel(EntryType type);
const char* FormulaFormLabel(FormulaForm form);

// One row of the drawing record.
struct DrawEntry {
    std::string expression;
    EntryType type = EntryType::None;
    FormulaForm form = FormulaForm::None;
    std::string domain;
    float span = 0.0f;

    bool operator==(const DrawEntry&) const = default;
};

} // namespace mivaro
