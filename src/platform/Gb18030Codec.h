#pragma once

#include "platform/TextCodec.h"

namespace mivaro {

// GB18030 through iconv: a superset of GBK, byte-identical for every GBK character.
class Gb18030Codec final : public TextCodec {
public:
    std::string toUtf8(std::string_view encoded) const override;
    std::string fromUtf8(std::string_view utf8) const override;
};

} // namespace mivaro
