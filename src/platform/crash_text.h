// Text built in a caller's fixed buffer, never allocating: the only kind of text a signal
// handler may build. What does not fit is cut off and remembered as cut.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace orv::platform {

class 定长文本 {
  public:
    constexpr 定长文本(char* buffer, size_t capacity) noexcept : buf_(buffer), cap_(capacity) {}

    定长文本& 加(std::string_view text) noexcept {
        for (char c : text) {
            if (len_ == cap_) {
                cut_ = true;
                break;
            }
            buf_[len_++] = c;
        }
        return *this;
    }
    定长文本& 加(char c) noexcept { return 加(std::string_view(&c, 1)); }

    // Upper-case hexadecimal digits, at least `min_digits` of them, without a prefix.
    定长文本& 加十六进制(uint64_t value, int min_digits = 1) noexcept {
        char digits[16];
        int n = 0;
        do {
            digits[n++] = "0123456789ABCDEF"[value & 0xF];
            value >>= 4;
        } while (value != 0 && n < 16);
        while (n < min_digits && n < 16) digits[n++] = '0';
        while (n > 0) 加(digits[--n]);
        return *this;
    }
    // "0x" and the full width of an address.
    定长文本& 加地址(uintptr_t address) noexcept {
        return 加("0x").加十六进制(address, static_cast<int>(2 * sizeof(uintptr_t)));
    }

    定长文本& 加十进制(int64_t value) noexcept {
        uint64_t magnitude =
            value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        if (value < 0) 加('-');
        char digits[20];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        while (n > 0) 加(digits[--n]);
        return *this;
    }
    // Decimal, padded with zeros to `width` digits (dates and times).
    定长文本& 加十进制(int64_t value, int width) noexcept {
        int digits = 1;
        for (int64_t v = value < 0 ? -value : value; v >= 10; v /= 10) ++digits;
        for (; digits < width; ++digits) 加('0');
        return 加十进制(value);
    }

    std::string_view 文本() const noexcept { return {buf_, len_}; }
    size_t 长度() const noexcept { return len_; }
    bool 被截断() const noexcept { return cut_; }
    void 清空() noexcept {
        len_ = 0;
        cut_ = false;
    }

  private:
    char* buf_;
    size_t cap_;
    size_t len_ = 0;
    bool cut_ = false;
};

// A 定长文本 with its own buffer (a static one in a handler: its stack is small).
template <size_t N>
class 定长缓冲 : public 定长文本 {
  public:
    constexpr 定长缓冲() noexcept : 定长文本(storage_, N) {}
    定长缓冲(const 定长缓冲&) = delete;
    定长缓冲& operator=(const 定长缓冲&) = delete;

  private:
    char storage_[N] = {};
};

}  // namespace orv::platform
