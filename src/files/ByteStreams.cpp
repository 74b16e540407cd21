/*
 * Writes and reads the document file's values as little-endian bytes. The writer appends each
 * value's bytes, lowest first, to one growing string. The reader walks a borrowed view with a
 * position: every fixed-size read goes through take, texts go through a zero-byte search, and one
 * failure stops all later reads.
 */
#include "files/ByteStreams.h"

#include <bit>

namespace mivaro {

// Byte i holds bits 8i to 8i+7, so 0x01020304 written with four bytes gives 04 03 02 01.
void ByteWriter::writeUnsigned(std::uint64_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i)
        bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void ByteWriter::writeInt(std::int32_t value) {
    writeUnsigned(static_cast<std::uint32_t>(value), 4);
}

void ByteWriter::writeDouble(double value) {
    writeUnsigned(std::bit_cast<std::uint64_t>(value), 8);
}

void ByteWriter::writeFloat(float value) {
    writeUnsigned(std::bit_cast<std::uint32_t>(value), 4);
}

void ByteWriter::writeText(std::string_view encoded) {
    // Only the part before the first zero byte is kept, then exactly one zero byte ends the text;
    // with no zero byte, find gives npos and substr keeps everything.
    bytes_.append(encoded.substr(0, encoded.find('\0')));
    bytes_.push_back('\0');
}

bool ByteReader::take(std::size_t count, const char*& data) {
    // Remaining bytes are compared with count rather than adding count to the position, and
    // position_ never passes the size, so the subtraction cannot wrap.
    if (failed_ || bytes_.size() - position_ < count) {
        failed_ = true;
        return false;
    }
    data = bytes_.data() + position_;
    position_ += count;
    return true;
}

std::uint64_t ByteReader::readUnsigned(int byteCount) {
    const char* data = nullptr;
    if (!take(static_cast<std::size_t>(byteCount), data))
        return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(data[i])) << (8 * i);
    return value;
}

std::int32_t ByteReader::readInt() {
    // Going through uint32 keeps the four bytes' bit pattern, so FF FF FF FF reads as -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(readUnsigned(4)));
}

double ByteReader::readDouble() {
    return std::bit_cast<double>(readUnsigned(8));
}

float ByteReader::readFloat() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(readUnsigned(4)));
}

std::string_view ByteReader::readText() {
    if (failed_)
        return {};
    // The search starts at the current position; the zero byte is consumed but not part of the
    // returned text.
    const std::size_t end = bytes_.find('\0', position_);
    if (end == std::string_view::npos) {
        failed_ = true;
        return {};
    }
    const std::string_view text = bytes_.substr(position_, end - position_);
    position_ = end + 1;
    return text;
}

void ByteReader::skip(std::size_t count) {
    const char* data = nullptr;
    // A skip past the end fails the reader just like a read would.
    take(count, data);
}

} // namespace mivaro
