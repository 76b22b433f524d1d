// The header block of an HTTP reply, collected line by line as libcurl hands the lines over,
// and read by field name. After redirects and interim answers only the last reply counts:
// every status line starts a new block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orv::support {

// How a field name is matched: HTTP's rule (any letter case), or the exact letters (the
// request routine's reading of a header block, which finds "Location:" but not "location:").
enum class 字段名比较 { 不分大小写, 区分大小写 };

struct 回复字段 {
    std::string_view 名称;
    std::string_view 值;  // blanks and tabs around it removed
};

// The fields of a header block ("Name: value" lines, CR LF or LF); the status line, blank
// lines and lines without a colon are skipped.
std::vector<回复字段> 回复字段表(std::string_view 协议头);

// The value of the last field of that name, if there is one.
std::optional<std::string_view> 回复字段值(std::string_view 协议头, std::string_view 名称,
                                           字段名比较 比较 = 字段名比较::不分大小写);

// The status of a block that starts "HTTP/1.1 503 Service Unavailable"; 0 without one.
int 回复状态码(std::string_view 协议头);

// The total length from a Content-Range value ("bytes 0-99/1000" -> 1000).
std::optional<std::uint64_t> 内容范围总长(std::string_view 值);

class 回复协议头 {
  public:
    // A block larger than `上限` bytes is dropped whole (reads as empty).
    explicit 回复协议头(size_t 上限 = std::numeric_limits<size_t>::max()) : 上限_(上限) {}

    void 收行(std::string_view 行);  // one line as received, line break included
    std::string_view 文本() const;   // the last reply's block; empty once it overflowed
    std::optional<std::string_view> 值(std::string_view 名称) const {
        return 回复字段值(文本(), 名称);
    }

  private:
    size_t 上限_;
    std::string 文本_;
    bool 溢出_ = false;
};

}  // namespace orv::support
