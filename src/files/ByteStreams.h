#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mivaro {

// Little-endian writer of the document file's value kinds.
class ByteWriter {
public:
    void writeInt(std::int32_t value);
    void writeBool(bool value) { writeInt(value ? 1 : 0); }
    void writeDouble(double value);
    void writeFloat(float value);
    // Already encoded bytes; cut at a zero byte, which would end the text early when read.
    void writeText(std::string_view encoded);
    void writeRaw(std::string_view bytes) { bytes_.append(bytes); }

    const std::string& bytes() const { return bytes_; }
    std::string take() { return std::move(bytes_); }

private:
    void writeUnsigned(std::uint64_t value, int byteCount);
    std::string bytes_;
};

// Bounds-checked reader: every read past the end, and every text without its zero byte,
// fails and leaves the reader failed; later reads return zero values.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::int32_t readInt();
    bool readBool() { return readInt() != 0; }
    double readDouble();
    float readFloat();
    std::string_view readText(); // the bytes before the zero byte

    void skip(std::size_t count);
    std::size_t remaining() const { return failed_ ? 0 : bytes_.size() - position_; }
    bool failed() const { return failed_; }
    void fail() { failed_ = true; }

private:
    bool take(std::size_t count, const char*& data);
    std::uint64_t readUnsigned(int byteCount);

    std::string_view bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

} // namespace mivaro
