#pragma once

#include <cstddef>
#include <string_view>

namespace mivaro {

// Length of a UTF-8 text in the program's 8-bit code page, as layout estimates count it: an
// ASCII character is one byte, any other character two.
std::size_t TextByteLength(std::string_view utf8);

} // namespace mivaro
