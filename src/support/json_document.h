// One JSON document read and changed through path expressions such as "downloads.artifact.url",
// "libraries[3].rules[0].os.name" or "[0].n" (a leading "[" addresses a root array). Reads
// never fail: a missing member reads as empty text, 0, false or an empty list. Text is parsed
// as JSON only, never evaluated. Texts in and out are UTF-8; members keep document order.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace orv {

// The kind of a value as the document class numbers it (the numbers are the class's own).
enum class JSON类型 {
    无 = 0,  // missing or null
    数值 = 2,
    其他 = 4,  // an object or true/false
    数组 = 5,
    文本 = 6,
};

class JSON文档类 {
  public:
    using 值 = nlohmann::ordered_json;

    JSON文档类();  // the root is {}
    explicit JSON文档类(值 root);

    void 初始化文档();                 // root back to {}
    bool 解析(std::string_view 文本);  // false (and a null root) unless a non-null JSON value
    std::string 取文本() const;        // compact JSON
    void 置文本属性(std::string_view 路径, std::string_view 文本);
    void 置JSON属性(std::string_view 路径, std::string_view JSON文本);
    void 置数值属性(std::string_view 路径, double 数值);
    double 取数值属性(std::string_view 路径) const;
    std::string 取属性JSON(std::string_view 路径) const;
    std::string 取属性(std::string_view 路径, bool 为JSON = false) const;
    JSON文档类 取对象(std::string_view 路径) const;
    int 取成员数(std::string_view 路径) const;
    void 加入成员(std::string_view 值文本, std::string_view 路径, bool 为JSON = false);
    JSON文档类 取数组对象(int 索引, std::string_view 路径) const;
    std::string 取数组成员(int 索引, std::string_view 路径, bool 为JSON = false) const;
    void 置数组成员(int 索引, std::string_view 值文本, bool 为JSON = false);
    void 删除数组成员(int 索引);
    void 清空(JSON类型 类型);  // 无 and 其他: {}, 数组: [], others: unchanged
    void 置根值(std::string_view 值文本, bool 为JSON = false);
    bool 属性是否存在(std::string_view 路径) const;
    std::vector<std::string> 取属性名(std::string_view 路径) const;
    JSON类型 取属性类型(std::string_view 路径) const;

    // Direct access for readers that walk a parsed document once; nullptr when missing.
    const 值& 根() const { return root_; }
    const 值* 查找(std::string_view 路径) const;

    // The text form of a value by the reading rules (numbers, "[object Object]", arrays joined).
    static std::string 转文本(const 值& v);

  private:
    值 root_;
};

}  // namespace orv
