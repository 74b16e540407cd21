#include "entries/TextByteLength.h"

namespace mivaro {

std::size_t TextByteLength(std::string_view utf8) {
    std::size_t length = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            length += 1;
        else if ((byte & 0xC0) != 0x80) // lead byte of a multi-byte character
            length += 2;
    }
    return length;
}

} // namespace mivaro
