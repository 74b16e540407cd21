// The operations of the code table that are too long to inline.
#include "expression/Operations.h"

#include <algorithm>

namespace mivaro::operations {

double Arcsine(double a) {
    const double distanceFromOne = std::fabs(a) - 1.0;
    if (distanceFromOne < -Tolerance)
        return Finite(std::atan(a / std::sqrt(1.0 - a * a)));
    if (std::fabs(distanceFromOne) <= Tolerance)
        return a * HalfPi;
    return 0.0;
}

// The steps run in this order on purpose: at -1 the last test overrides the first, and just
// above 1 the square root of a negative number leaves a result that is then dropped as 0.
double Arccosine(double a) {
    double result = 0.0;
    if (a + 1.0 > Tolerance && a - 1.0 <= Tolerance && std::fabs(a) > Tolerance)
        result = std::atan(std::sqrt(1.0 - a * a) / a);
    if (result < -Tolerance)
        result += Pi;
    if (std::fabs(a) <= Tolerance)
        result = HalfPi;
    if (std::fabs(a + 1.0) <= Tolerance)
        result = Pi;
    return Finite(result);
}

namespace {

bool CountsAreValid(double items, double chosen) {
    return items > Tolerance && chosen > Tolerance && items - chosen >= -Tolerance;
}

} // namespace

// Every factor is at least 1 and all but one at least 2, so the product overflows within about
// a thousand steps for any counts; the loop stops there (the result is then 0).
double Permutations(double items, double chosen) {
    items = std::floor(items);
    chosen = std::floor(chosen);
    if (!CountsAreValid(items, chosen))
        return 0.0;
    double product = 1.0;
    for (double i = 1.0; i <= chosen; i += 1.0) {
        product *= items - i + 1.0;
        if (!std::isfinite(product))
            return 0.0;
    }
    return product;
}

// C(a, b) = C(a, a - b): looping over the smaller choice keeps the running product growing at
// every step, so like the permutations it overflows (and stops) within about a thousand steps.
double Combinations(double items, double chosen) {
    items = std::floor(items);
    chosen = std::floor(chosen);
    if (!CountsAreValid(items, chosen))
        return 0.0;
    const double steps = std::min(chosen, items - chosen);
    double product = 1.0;
    for (double i = 1.0; i <= steps; i += 1.0) {
        product *= items - i + 1.0;
        if (!std::isfinite(product))
            return 0.0;
        product /= steps - i + 1.0;
    }
    return product;
}

} // namespace mivaro::operations
