#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mivaro {

// Converts between the UTF-8 held in memory and the 8-bit code page of files.
class TextCodec {
public:
    virtual ~TextCodec() = default;
    // Bytes that do not decode become U+FFFD. Nothing only when the conversion itself is not
    // available (the system lacks it or has no resources left for it).
    virtual std::optional<std::string> toUtf8(std::string_view encoded) const = 0;
    // Characters the code page lacks (and invalid UTF-8) become '?'. The result holds no zero
    // byte when the input holds none. Nothing only when the conversion is not available.
    virtual std::optional<std::string> fromUtf8(std::string_view utf8) const = 0;
};

} // namespace mivaro
