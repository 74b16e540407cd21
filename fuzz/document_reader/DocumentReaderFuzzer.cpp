// Feeds arbitrary bytes to the document reader; whatever parses must write and read back alike.
#include "files/DocumentFormat.h"
#include "platform/Gb18030Codec.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const mivaro::Gb18030Codec codec;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const mivaro::ParsedDocument parsed = mivaro::ParseDocumentBytes(bytes, codec);
    if (parsed.status != mivaro::ParseStatus::Ok)
        return 0;

    // Decoded texts may hold U+FFFD, so compare the second generation with the first.
    const std::string once = mivaro::SerializeDocument(parsed.document, parsed.kind, codec);
    const mivaro::ParsedDocument again = mivaro::ParseDocumentBytes(once, codec);
    if (again.status != mivaro::ParseStatus::Ok ||
        mivaro::SerializeDocument(again.document, again.kind, codec) != once)
        std::abort();
    return 0;
}
