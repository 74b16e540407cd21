// How the compiler reads a normal-form expression text, told in terms of the characters the user
// typed: the places where the reading differs from what the text suggests, with the edits that
// would make it mean what the user most likely meant. The language itself is not changed.
#pragma once

#include "document/UiText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mivaro {

struct CompiledExpression;
struct Document;

// Replace `length` bytes at `position` with `insert`.
struct TextEdit {
    std::size_t position = 0;
    std::size_t length = 0;
    std::string insert;
};

struct ReadingFinding {
    bool warning = true; // false: a note
    std::string kind;
    std::size_t from = 0; // bytes into the whole text, `to` exclusive
    std::size_t to = 0;
    std::string message; // in Chinese: `text` untranslated
    UiText text;
    std::vector<TextEdit> edits; // into the whole text; empty when there is no sure fix
};

// The findings of the expression that occupies bytes [begin, end) of `text` (an entry's whole
// expression text: the edits and ranges refer to it).
std::vector<ReadingFinding> ReadExpression(std::string_view text, std::size_t begin,
                                           std::size_t end, const Document& document);

// Whether evaluating `compiled` at `x` meets an operation outside its domain: a division by 0,
// the square root of a negative number, a logarithm of a number not above 0, an arcsine or
// arccosine beyond [-1, 1], a cotangent or cosecant at 0, or a power without a value. Those
// count 0 (the square root takes the absolute value), so the curve is not what the text says.
// Whether the expression has any operation that can meet a value outside its domain; without one
// MeetsUndefinedOperation is false everywhere.
bool HasGuardedOperation(const CompiledExpression& compiled);
bool MeetsUndefinedOperation(const CompiledExpression& compiled, double x,
                             const Document& document);

} // namespace mivaro
