#include "document/DrawEntry.h"

#include "document/UiText.h"

namespace mivaro {

// The labels are source texts of the context "DrawEntry": the record grid shows them translated
// and reads an edited cell back by its leading number, so no language reaches the document.
const char* EntryTypeLabel(EntryType type) {
    switch (type) {
    case EntryType::Function:
        return QT_TRANSLATE_NOOP("DrawEntry", "1-函数");
    case EntryType::Figure:
        return QT_TRANSLATE_NOOP("DrawEntry", "2-几何图形");
    case EntryType::Parametric:
        return QT_TRANSLATE_NOOP("DrawEntry", "3-参数方程");
    case EntryType::Text:
        return QT_TRANSLATE_NOOP("DrawEntry", "4-文字");
    default:
        return "";
    }
}

const char* FormulaFormLabel(FormulaForm form) {
    switch (form) {
    case FormulaForm::Normal:
        return QT_TRANSLATE_NOOP("DrawEntry", "1-普通式");
    case FormulaForm::Tavel:
        return QT_TRANSLATE_NOOP("DrawEntry", "2-Tavel式");
    default:
        return "";
    }
}

} // namespace mivaro
