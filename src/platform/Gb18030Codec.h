#pragma once

#include "platform/TextCodec.h"

#include <string>

namespace mivaro {

// Converts through iconv between UTF-8 and the named character set of files, one whose bytes
// are zero only for the character U+0000 (as GBK's and GB18030's).
class IconvCodec : public TextCodec {
public:
    explicit IconvCodec(std::string fileCharset) : fileCharset_(std::move(fileCharset)) {}

    std::optional<std::string> toUtf8(std::string_view encoded) const override;
    std::optional<std::string> fromUtf8(std::string_view utf8) const override;

private:
    std::string fileCharset_;
};

// GB18030, the files' code page: a superset of GBK, byte-identical for every GBK character.
class Gb18030Codec final : public IconvCodec {
public:
    Gb18030Codec() : IconvCodec("GB18030") {}
};

} // namespace mivaro
