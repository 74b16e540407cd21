#include "document/DrawEntry.h"

namespace mivaro {

const char* EntryTypeLabel(EntryType type) {
    switch (type) {
    case EntryType::Function:
        return "1-函数";
    case EntryType::Figure:
        return "2-几何图形";
    case EntryType::Parametric:
        return "3-参数方程";
    case EntryType::Text:
        return "4-文字";
    default:
        return "";
    }
}

const char* FormulaFormLabel(FormulaForm form) {
    switch (form) {
    case FormulaForm::Normal:
        return "1-普通式";
    case FormulaForm::Tavel:
        return "2-Tavel式";
    default:
        return "";
    }
}

} // namespace mivaro
