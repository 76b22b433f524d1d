// The JSON tree the status ping reads its reply with. Paths are member names joined by ".",
// "[n]" after a name selects element n of an array (from 0), and a backslash makes the next
// ".", "[", "]" or "\" part of a name. A path that leads nowhere yields no value; every read
// of a value of the wrong kind gives the empty text, 0 or nothing. Texts are UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv::server {

class JSON树类 {
  public:
    using 值 = nlohmann::ordered_json;

    bool 解析(std::string_view 文本);  // a new parse replaces the document; false on bad JSON
    bool 是否存在(std::string_view 路径) const;
    std::string 取文本(std::string_view 路径) const;  // strings only
    int64_t 取整数(std::string_view 路径) const;      // numbers, fractions cut off
    size_t 取成员数(std::string_view 路径) const;     // array elements or object members
    std::vector<std::string> 取成员名(std::string_view 路径) const;  // document order

  private:
    const 值* 查找(std::string_view 路径) const;
    值 根_;
    bool 已解析_ = false;
};

}  // namespace orv::server
