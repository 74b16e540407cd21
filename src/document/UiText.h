// Texts for the user made below the windows. The core holds no translations: it says which
// source text (the Chinese of the interface) in which context, and the values that go into its
// %1 … %9; the Qt layer looks the source text up and puts the values in. Without a translation
// the text is the Chinese as the core always wrote it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Marks a source text for lupdate, as Qt's own macro does; the core includes no Qt header.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

namespace mivaro {

// Looks up `source` of `context` and returns the translation, or the source itself.
using UiTranslator = std::function<std::string(const char* context, const char* source)>;

class UiText {
public:
    UiText() = default;
    // A translatable text; `context` and `source` are string literals, `source` written as
    // QT_TRANSLATE_NOOP(context, "…") where it is made so that lupdate finds it.
    UiText(const char* context, const char* source, std::vector<UiText> arguments = {})
        : context_(context), source_(source), arguments_(std::move(arguments)) {}

    // A value shown as it is, never translated: a number, a piece of the user's text, a path.
    static UiText Verbatim(std::string text) {
        UiText value;
        value.verbatim_ = std::move(text);
        return value;
    }

    // The parts one after the other: a list whose separator is a text of its own, or lines.
    static UiText Joined(std::vector<UiText> parts) {
        UiText value;
        value.arguments_ = std::move(parts);
        return value;
    }

    // The context and source text; both null for a verbatim value or a joined list.
    const char* context() const { return context_; }
    const char* source() const { return source_; }
    // The values of %1 … %9, or the parts of a joined list.
    const std::vector<UiText>& arguments() const { return arguments_; }
    bool empty() const { return source_ == nullptr && verbatim_.empty() && arguments_.empty(); }

    // The text with every source text translated by `translate` (null: left as it is) and the
    // arguments put in place of %1 … %9 in one pass, so an argument's own "%1" stays as typed.
    std::string render(const UiTranslator& translate) const;
    // The text as the interface says it without a translation.
    std::string chinese() const { return render(nullptr); }

private:
    const char* context_ = nullptr;
    const char* source_ = nullptr;
    std::vector<UiText> arguments_;
    std::string verbatim_;
};

// Puts `arguments` in place of %1 … %9 of `pattern` in one pass; a marker without an argument
// stays as it is.
std::string SubstituteArguments(std::string_view pattern,
                                const std::vector<std::string>& arguments);

// UiText(context, source, {…}) with plain strings taken as verbatim values.
inline UiText UiArgument(UiText text) {
    return text;
}
inline UiText UiArgument(std::string_view text) {
    return UiText::Verbatim(std::string(text));
}
inline UiText UiArgument(const std::string& text) {
    return UiText::Verbatim(text);
}
inline UiText UiArgument(const char* text) {
    return UiText::Verbatim(text);
}
template <class... Arguments>
UiText MakeUiText(const char* context, const char* source, Arguments&&... arguments) {
    return UiText(context, source, {UiArgument(std::forward<Arguments>(arguments))...});
}

} // namespace mivaro
