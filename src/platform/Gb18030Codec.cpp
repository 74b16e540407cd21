#include "platform/Gb18030Codec.h"

#include <cerrno>
#include <iconv.h>

namespace mivaro {
namespace {

// Converts with iconv, replacing every sequence that does not convert by `replacement`
// and skipping one input byte, so that any input gives some output. Nothing when iconv cannot
// convert between the two at all.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view input,
                                   std::string_view replacement) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;

    std::string output;
    output.reserve(input.size() * 2 + 8);
    char buffer[4096];
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer, static_cast<size_t>(out - buffer));
        if (rc == static_cast<size_t>(-1)) {
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut short at the end): replace one byte and go on.
            output.append(replacement);
            ++in;
            --inLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    iconv(cd, nullptr, nullptr, &out, &outLeft);
    output.append(buffer, static_cast<size_t>(out - buffer));
    iconv_close(cd);
    return output;
}

} // namespace

std::optional<std::string> IconvCodec::toUtf8(std::string_view encoded) const {
    return Convert("UTF-8", fileCharset_.c_str(), encoded, "\xEF\xBF\xBD");
}

std::optional<std::string> IconvCodec::fromUtf8(std::string_view utf8) const {
    return Convert(fileCharset_.c_str(), "UTF-8", utf8, "?");
}

} // namespace mivaro
