// One pattern over one text (ECMAScript-style dialect on PCRE2, UTF mode, JIT). Matches and
// groups are counted from 1; any read out of range, or before a successful 创建, gives the
// empty text or 0. Positions are 0-based byte offsets into the subject's GBK form.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

class 正则表达式类 {
  public:
    正则表达式类();
    ~正则表达式类();
    正则表达式类(const 正则表达式类&);
    正则表达式类& operator=(const 正则表达式类&);

    // Default flags: ignore case, multiline, global. With 替换引号, every "#引号" of the
    // pattern becomes '"'. False when the pattern is rejected (no match list then).
    bool 创建(std::string_view 正则文本, std::string_view 被搜索文本, bool 区分大小写 = false,
              bool 多行 = true, bool 全局 = true, bool 替换引号 = false);
    std::string 取正则文本() const;
    std::string 替换(std::string_view 替换文本) const;  // "$1" etc. refer to groups
    int 取匹配数量() const;
    std::string 取匹配文本(int 匹配索引, int* 位置 = nullptr) const;
    std::string 取子匹配文本(int 匹配索引, int 子匹配索引, int* 位置 = nullptr) const;
    int 取子匹配数量() const;

  private:
    struct 状态;
    std::unique_ptr<状态> s_;
};

}  // namespace orv
