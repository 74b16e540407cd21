// Random expression texts built from the pieces of the language, for differential tests: mostly
// well-formed, with a share of the odd texts users type (stray and unclosed brackets, blanks,
// typed references, doubled operators).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace mivaro::testing {

class RandomExpressions {
public:
    // `names` are the names the texts may use besides the functions: "x", the parameter name,
    // document variables and names that mean nothing.
    RandomExpressions(std::uint64_t seed, std::vector<std::string> names);

    std::string normalForm();
    std::string tavelForm();

    // A number from 0 to count - 1.
    std::size_t below(std::size_t count);
    // A number from a pool of plain and awkward values (0, tiny, huge, negative, fractions).
    double value();
    bool chance(double probability);

private:
    template <std::size_t N> const char* pick(const char* const (&pool)[N]) {
        return pool[below(N)];
    }

    std::string expression(int depth);
    std::string term(int depth);
    std::string number();
    std::string application(int depth);
    std::string group(int depth);
    void mangleBrackets(std::string& text);

    std::mt19937_64 random_;
    std::vector<std::string> names_;
};

} // namespace mivaro::testing
