// The operation codes shared by the normal form, the Tavel form, constant folding and the
// evaluator.
#pragma once

namespace mivaro {

// Codes 1 to 23 have a meaning; every other value (0, and 24 and 25 from the Tavel form) is an
// operation whose result is 0.
enum class OperationCode : int {
    None = 0,
    Add = 1,
    Subtract = 2,
    Multiply = 3,
    Divide = 4,
    Power = 5,
    SquareRoot = 6,
    Logarithm = 7, // first operand the base, second the argument
    Sine = 8,
    Cosine = 9,
    Tangent = 10,
    AbsoluteValue = 11,
    BitNot = 12,
    BitAnd = 13,
    BitOr = 14,
    BitXor = 15,
    Cotangent = 16,
    Secant = 17,
    Cosecant = 18,
    Arcsine = 19,
    Arccosine = 20,
    Arctangent = 21,
    Permutations = 22,
    Combinations = 23,
};

// True for the codes that read only their first operand.
constexpr bool IsOneArgumentCode(OperationCode code) {
    switch (code) {
    case OperationCode::SquareRoot:
    case OperationCode::Sine:
    case OperationCode::Cosine:
    case OperationCode::Tangent:
    case OperationCode::AbsoluteValue:
    case OperationCode::BitNot:
    case OperationCode::Cotangent:
    case OperationCode::Secant:
    case OperationCode::Cosecant:
    case OperationCode::Arcsine:
    case OperationCode::Arccosine:
    case OperationCode::Arctangent:
        return true;
    default:
        return false;
    }
}

// True for the codes 1 to 23, the ones that compute something.
constexpr bool IsComputingCode(OperationCode code) {
    return static_cast<int>(code) >= 1 && static_cast<int>(code) <= 23;
}

} // namespace mivaro
