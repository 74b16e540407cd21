// The code table: what each operation code computes, with its guards. Constant folding, the
// one-point evaluator and the batched evaluator all call these, so their results agree bit
// for bit. Every result that is not a finite number is 0, so no NaN or infinity leaves.
#pragma once

#include "expression/OperationCode.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace mivaro::operations {

// The program's fixed decimal constants; never the full-precision values.
constexpr double Tolerance = 1e-7;
constexpr double HalfPi = 1.57079632675;
constexpr double Pi = 3.1415926535;
constexpr double NaturalBase = 2.718282;

inline double Finite(double value) {
    return std::fabs(value) <= std::numeric_limits<double>::max() ? value : 0.0;
}

// Truncation toward zero taken as a 32-bit two's-complement integer; larger values wrap
// modulo 2^32 and values that are no finite number count as 0.
inline std::int32_t Truncate32(double a) {
    if (std::fabs(a) < 2147483648.0)
        return static_cast<std::int32_t>(a);
    if (!std::isfinite(a))
        return 0;
    double wrapped = std::fmod(std::trunc(a), 4294967296.0);
    if (wrapped < 0)
        wrapped += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
}

inline double Add(double a, double b) {
    return Finite(a + b);
}
inline double Subtract(double a, double b) {
    return Finite(a - b);
}
inline double Multiply(double a, double b) {
    return Finite(a * b);
}
inline double Divide(double a, double b) {
    const double quotient = a / b;
    return std::fabs(b) > Tolerance ? Finite(quotient) : 0.0;
}
// The square is exact; the compiler makes the same substitution for pow(a, 2).
inline double Square(double a) {
    return Finite(a * a);
}
inline double Power(double a, double b) {
    return b == 2.0 ? Square(a) : Finite(std::pow(a, b));
}
inline double SquareRoot(double a) {
    return Finite(std::sqrt(a >= -Tolerance ? a : -a));
}
inline double Logarithm(double base, double argument) {
    if (base > Tolerance && argument > Tolerance)
        return Finite(std::log(argument) / std::log(base));
    return 0.0;
}
inline double Sine(double a) {
    return Finite(std::sin(a));
}
inline double Cosine(double a) {
    return Finite(std::cos(a));
}
inline double Tangent(double a) {
    return Finite(std::tan(a));
}
inline double AbsoluteValue(double a) {
    return Finite(std::fabs(a));
}
inline double BitNot(double a) {
    return ~Truncate32(a);
}
inline double BitAnd(double a, double b) {
    return Truncate32(a) & Truncate32(b);
}
inline double BitOr(double a, double b) {
    return Truncate32(a) | Truncate32(b);
}
inline double BitXor(double a, double b) {
    return Truncate32(a) ^ Truncate32(b);
}
inline double Cotangent(double a) {
    return std::fabs(a) > Tolerance ? Finite(1.0 / std::tan(a)) : 0.0;
}
inline double Secant(double a) {
    return Finite(1.0 / std::cos(a));
}
inline double Cosecant(double a) {
    return std::fabs(a) > Tolerance ? Finite(1.0 / std::sin(a)) : 0.0;
}
double Arcsine(double a);
double Arccosine(double a);
inline double Arctangent(double a) {
    return Finite(std::atan(a));
}
double Permutations(double items, double chosen);
double Combinations(double items, double chosen);

// The result of `code` applied to a and b; b is ignored by the one-argument codes.
inline double ApplyOperation(OperationCode code, double a, double b) {
    switch (code) {
    case OperationCode::Add:
        return Add(a, b);
    case OperationCode::Subtract:
        return Subtract(a, b);
    case OperationCode::Multiply:
        return Multiply(a, b);
    case OperationCode::Divide:
        return Divide(a, b);
    case OperationCode::Power:
        return Power(a, b);
    case OperationCode::SquareRoot:
        return SquareRoot(a);
    case OperationCode::Logarithm:
        return Logarithm(a, b);
    case OperationCode::Sine:
        return Sine(a);
    case OperationCode::Cosine:
        return Cosine(a);
    case OperationCode::Tangent:
        return Tangent(a);
    case OperationCode::AbsoluteValue:
        return AbsoluteValue(a);
    case OperationCode::BitNot:
        return BitNot(a);
    case OperationCode::BitAnd:
        return BitAnd(a, b);
    case OperationCode::BitOr:
        return BitOr(a, b);
    case OperationCode::BitXor:
        return BitXor(a, b);
    case OperationCode::Cotangent:
        return Cotangent(a);
    case OperationCode::Secant:
        return Secant(a);
    case OperationCode::Cosecant:
        return Cosecant(a);
    case OperationCode::Arcsine:
        return Arcsine(a);
    case OperationCode::Arccosine:
        return Arccosine(a);
    case OperationCode::Arctangent:
        return Arctangent(a);
    case OperationCode::Permutations:
        return Permutations(a, b);
    case OperationCode::Combinations:
        return Combinations(a, b);
    default:
        return 0.0;
    }
}

} // namespace mivaro::operations
