// Reading the game's binary tag format (NBT, big-endian) without building a tree: a cursor
// over the bytes that reads tag headers, strings and numbers and skips any payload it is not
// asked for. Every length is checked against the bytes that are left, and nesting is bounded,
// so no input can make it allocate or recurse without limit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::server {

enum class nbt_tag : uint8_t {
    end = 0,
    byte_ = 1,
    short_ = 2,
    int_ = 3,
    long_ = 4,
    float_ = 5,
    double_ = 6,
    byte_array = 7,
    string = 8,
    list = 9,
    compound = 10,
    int_array = 11,
    long_array = 12,
};

// The game refuses deeper nesting too.
inline constexpr int nbt_max_depth = 512;

class nbt_reader {
  public:
    explicit nbt_reader(std::string_view bytes) : bytes_(bytes) {}

    size_t position() const { return pos_; }
    std::string_view bytes() const { return bytes_; }

    // A tag id (known ones only), or nothing at the end of the bytes or on an unknown id.
    std::optional<nbt_tag> read_tag();
    // A string: two-byte length, then that many bytes (modified UTF-8, returned as stored).
    std::optional<std::string_view> read_string();
    std::optional<int8_t> read_byte();
    std::optional<int32_t> read_int();
    // Skips the payload of a tag of this type; false when the bytes are not a whole payload.
    bool skip_payload(nbt_tag type, int depth = 0);

  private:
    std::optional<std::string_view> take(size_t count);
    bool skip_array(size_t element_size);
    bool skip_list(int depth);
    bool skip_compound(int depth);

    std::string_view bytes_;
    size_t pos_ = 0;
};

// Modified UTF-8 as the game stores strings (NUL as C0 80, characters beyond U+FFFF as two
// three-byte surrogates) to and from UTF-8. Bytes that are neither become U+FFFD.
std::string nbt_string_to_utf8(std::string_view stored);
std::string utf8_to_nbt_string(std::string_view text);

}  // namespace orv::server
