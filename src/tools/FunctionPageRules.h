#pragma once

#include "tools/ChangeNotifier.h"
#include "tools/StyleFields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mivaro {

class EntryAppender;
class FunctionLibrary;
struct ApplicationState;

// The function page ("函数"): a function of the library or a temporary one typed on the page,
// in the normal or the Tavel form, and its "加入". Texts are kept exactly as typed.
class FunctionPageRules {
public:
    // The items of the form drop-down.
    enum Form : int { Normal = 0, Tavel = 1 };

    // Whether a control takes input, and whether it shows the white background of a box to
    // type into (otherwise the platform's default background).
    struct ControlState {
        bool enabled = false;
        bool white = false;

        bool operator==(const ControlState&) const = default;
    };

    FunctionPageRules(ApplicationState& state, FunctionLibrary& library, EntryAppender& appender);

    // Fills the library drop-down with every function's name in stored order and selects the
    // first (window creation, and after "函数处理" closed with "关闭"). The first function is
    // loaded into the boxes while "选择已有函数：" is chosen; a temporary function being typed
    // keeps its texts.
    void fillLibraryList();
    // The user chose library function `index` (0-based): its texts and form fill the page.
    void selectLibraryFunction(int index);

    // The radios: "选择已有函数：" (true) or "使用临时函数" (false).
    void useLibrary(bool library);
    // The user chose a form in the (temporary function's) form drop-down.
    void chooseForm(int index);

    void editExpression(const std::string& text);
    void editDomain(const std::string& text);
    void editConstants(const std::string& text);
    void editCoefficients(const std::string& text);

    // "加入": the function entry, with its Tavel column in the Tavel form. Nothing is checked
    // and nothing is drawn until the next Draw.
    void add();

    const std::vector<std::string>& libraryNames() const { return names_; }
    int selectedFunction() const { return selected_; } // -1: none
    bool usesLibrary() const { return useLibrary_; }
    int form() const { return form_; }
    const std::string& expression() const { return expression_; }
    const std::string& domain() const { return domain_; }
    const std::string& constants() const { return constants_; }
    const std::string& coefficients() const { return coefficients_; }

    bool libraryListEnabled() const { return useLibrary_; }
    bool formEnabled() const { return !useLibrary_; }
    ControlState expressionBox() const { return expressionBox_; }
    ControlState domainBox() const { return domainBox_; }
    ControlState constantsBox() const { return constantsBox_; }
    ControlState coefficientsBox() const { return coefficientsBox_; }

    ChangeNotifier changed;
    // "名称", "颜色", "线宽": written before the expression by "加入".
    StyleFields style;

private:
    void load(int index);
    void applyEnablingRule();
    void applyFormRule();

    ApplicationState& state_;
    FunctionLibrary& library_;
    EntryAppender& appender_;

    std::vector<std::string> names_;
    std::vector<std::int64_t> ids_; // the library's ids of the listed functions
    int selected_ = -1;
    bool useLibrary_ = true;
    int form_ = Normal;
    std::string expression_;
    std::string domain_;
    std::string constants_;
    std::string coefficients_;
    ControlState expressionBox_;
    ControlState domainBox_;
    ControlState constantsBox_;
    ControlState coefficientsBox_;
};

} // namespace mivaro
