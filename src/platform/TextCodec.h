#pragma once

#include <string>
#include <string_view>

namespace mivaro {

// Converts between the UTF-8 held in memory and the 8-bit code page of files.
class TextCodec {
public:
    virtual ~TextCodec() = default;
    // Never fails: bytes that do not decode become U+FFFD.
    virtual std::string toUtf8(std::string_view encoded) const = 0;
    // Never fails: characters the code page lacks (and invalid UTF-8) become '?'.
    // The result holds no zero byte when the input holds none.
    virtual std::string fromUtf8(std::string_view utf8) const = 0;
};

} // namespace mivaro
