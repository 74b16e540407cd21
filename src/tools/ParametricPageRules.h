#pragma once

#include "tools/ChangeNotifier.h"
#include "tools/StyleFields.h"

#include <string>

namespace mivaro {

class EntryAppender;
struct ApplicationState;

// The parametric page ("参数方程"): x and y expressions of the document's parameter, the form,
// the Tavel constants, the range and the step, and its "加入". Texts are kept exactly as typed.
class ParametricPageRules {
public:
    enum Form : int { Normal = 0, Tavel = 1 };

    ParametricPageRules(ApplicationState& state, EntryAppender& appender);

    // The form drop-down: the Tavel form enables "常量：" with a white background, the normal
    // form disables it with the default one.
    void chooseForm(int index);
    int form() const { return form_; }
    bool constantsEnabled() const { return form_ != Normal; }

    void editX(const std::string& text) { x_ = text; }
    void editY(const std::string& text) { y_ = text; }
    void editConstants(const std::string& text) { constants_ = text; }
    void editRange(const std::string& text) { range_ = text; }
    void editStep(const std::string& text) { step_ = text; }

    // "加入": the entry "x;y" with the range as typed and the step as a number; in the Tavel
    // form its Tavel column takes the constants (the coefficients are typed in the record
    // window afterwards). Nothing is checked and nothing is drawn until the next Draw.
    void add();

    ChangeNotifier changed;
    // "名称", "颜色", "线宽": written into the x part by "加入".
    StyleFields style;

private:
    ApplicationState& state_;
    EntryAppender& appender_;
    int form_ = Normal;
    std::string x_;
    std::string y_;
    std::string constants_;
    std::string range_;
    std::string step_;
};

// The step typed on the parametric page as the single-precision span of its entry. Steps
// beyond the range of a float become the largest float of their sign instead of overflowing.
float StepAsSpan(const std::string& text);

} // namespace mivaro
