/*
 * Holds one JSON value and reads or changes it through paths, which the path helpers resolve to a
 * pointer into root_. Reads turn a null pointer into an empty result, and writes given bad JSON or
 * an unusable path return without reporting it. Values handed out as documents are copies, so
 * changing one leaves its source as it was. Pointers from 查找 refer to the live tree and must not
 * be kept across a change.
 */
#include "support/json_document.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "support/json_parse.h"
#include "support/json_path.h"
#include "support/utf8_text.h"

namespace orv {

namespace {

using 值 = JSON文档类::值;

// As text, 5 becomes the string "5"; as JSON it becomes the number. The separate ok flag is needed
// because a null value is also a valid parse of "null".
值 text_or_json(std::string_view text, bool as_json, bool& ok) {
    ok = true;
    if (!as_json) return 值(std::string(text));
    auto parsed = support::parse_json_text(text);
    ok = parsed.has_value();
    return parsed ? std::move(*parsed) : 值();
}

std::string serialise(const 值* v) {
    if (v == nullptr || v->is_null()) return "";
    // The replace handler substitutes invalid UTF-8, which the text setters let in unchecked; the
    // default handler would throw.
    return v->dump(-1, ' ', false, 值::error_handler_t::replace);
}

值 number_value(double x) {
    // Whole numbers are kept as integers so that they serialise without a fraction.
    const bool in_range = x > -9.2e18 && x < 9.2e18;  // also false for NaN
    if (in_range && x == static_cast<double>(static_cast<std::int64_t>(x)))
        return 值(static_cast<std::int64_t>(x));
    return 值(x);
}

// Operations other than the root-capable ones take a non-empty path.
const 值* member(const JSON文档类& doc, std::string_view path) {
    return path.empty() ? nullptr : doc.查找(path);
}

const 值* element(const 值* array, int index) {
    // Accepts a null array so that the result of 查找 can be passed straight in.
    if (array == nullptr || !array->is_array() || index < 0) return nullptr;
    const auto i = static_cast<size_t>(index);
    return i < array->size() ? &(*array)[i] : nullptr;
}

}  // namespace

JSON文档类::JSON文档类() : root_(值::object()) {}

// Round brackets matter: braces could make the JSON library wrap the value in a one-element array.
JSON文档类::JSON文档类(值 root) : root_(std::move(root)) {}

void JSON文档类::初始化文档() {
    root_ = 值::object();
}

bool JSON文档类::解析(std::string_view 文本) {
    auto parsed = support::parse_json_text(文本);
    // The previous document is dropped even when parsing fails.
    root_ = parsed ? std::move(*parsed) : 值();
    return !root_.is_null();
}

std::string JSON文档类::取文本() const {
    return serialise(&root_);
}

const JSON文档类::值* JSON文档类::查找(std::string_view 路径) const {
    return support::find_json_path(root_, 路径);
}

void JSON文档类::置文本属性(std::string_view 路径, std::string_view 文本) {
    if (路径.empty()) return;
    if (值* v = support::make_json_path(root_, 路径)) *v = std::string(文本);
}

void JSON文档类::置JSON属性(std::string_view 路径, std::string_view JSON文本) {
    // Parsed before the path is touched, so bad JSON leaves the document unchanged.
    auto parsed = support::parse_json_text(JSON文本);
    if (路径.empty() || !parsed) return;
    if (值* v = support::make_json_path(root_, 路径)) *v = std::move(*parsed);
}

void JSON文档类::置数值属性(std::string_view 路径, double 数值) {
    if (路径.empty()) return;
    if (值* v = support::make_json_path(root_, 路径)) *v = number_value(数值);
}

double JSON文档类::取数值属性(std::string_view 路径) const {
    const 值* v = member(*this, 路径);
    // No conversion takes place: the text "5" reads as 0, just like a missing member.
    return v != nullptr && v->is_number() ? v->get<double>() : 0;
}

std::string JSON文档类::取属性JSON(std::string_view 路径) const {
    return serialise(member(*this, 路径));
}

std::string JSON文档类::取属性(std::string_view 路径, bool 为JSON) const {
    if (为JSON) return 取属性JSON(路径);
    const 值* v = member(*this, 路径);
    return v == nullptr ? "" : 转文本(*v);
}

JSON文档类 JSON文档类::取对象(std::string_view 路径) const {
    const 值* v = member(*this, 路径);
    return JSON文档类(v == nullptr ? 值() : *v);
}

int JSON文档类::取成员数(std::string_view 路径) const {
    const 值* v = 查找(路径);
    if (v == nullptr) return 0;
    if (v->is_array()) return static_cast<int>(v->size());
    if (v->is_string())
        return static_cast<int>(support::utf16_length(v->get_ref<const std::string&>()));
    return 0;
}

void JSON文档类::加入成员(std::string_view 值文本, std::string_view 路径, bool 为JSON) {
    bool ok = false;
    值 item = text_or_json(值文本, 为JSON, ok);
    if (!ok) return;
    值* target = 路径.empty() ? &root_ : support::make_json_path(root_, 路径);
    if (target == nullptr) return;
    // Any other kind of value at the target, an object included, is lost and replaced by a new
    // array holding just this item.
    if (!target->is_array()) *target = 值::array();
    target->push_back(std::move(item));
}

JSON文档类 JSON文档类::取数组对象(int 索引, std::string_view 路径) const {
    const 值* v = element(查找(路径), 索引);
    return JSON文档类(v == nullptr ? 值() : *v);
}

std::string JSON文档类::取数组成员(int 索引, std::string_view 路径, bool 为JSON) const {
    const 值* v = element(查找(路径), 索引);
    if (为JSON) return serialise(v);
    return v == nullptr ? "" : 转文本(*v);
}

void JSON文档类::置数组成员(int 索引, std::string_view 值文本, bool 为JSON) {
    // An index equal to the size appends: with three elements, 3 adds a fourth and 4 is ignored.
    if (!root_.is_array() || 索引 < 0 || static_cast<size_t>(索引) > root_.size()) return;
    bool ok = false;
    值 item = text_or_json(值文本, 为JSON, ok);
    if (!ok) return;
    if (static_cast<size_t>(索引) == root_.size())
        root_.push_back(std::move(item));
    else
        root_[static_cast<size_t>(索引)] = std::move(item);
}

void JSON文档类::删除数组成员(int 索引) {
    // The check comes first because erase throws on a root that is no array or an index past its
    // end. Later elements move down by one.
    if (element(&root_, 索引) != nullptr) root_.erase(static_cast<size_t>(索引));
}

void JSON文档类::清空(JSON类型 类型) {
    if (类型 == JSON类型::无 || 类型 == JSON类型::其他) root_ = 值::object();
    if (类型 == JSON类型::数组) root_ = 值::array();
}

void JSON文档类::置根值(std::string_view 值文本, bool 为JSON) {
    bool ok = false;
    值 item = text_or_json(值文本, 为JSON, ok);
    if (ok) root_ = std::move(item);
}

bool JSON文档类::属性是否存在(std::string_view 路径) const {
    // An empty path gives false whatever the root holds, and a member set to null counts as
    // absent.
    const 值* v = member(*this, 路径);
    return v != nullptr && !v->is_null();
}

std::vector<std::string> JSON文档类::取属性名(std::string_view 路径) const {
    std::vector<std::string> names;
    const 值* v = 查找(路径);
    if (v == nullptr) return names;
    if (v->is_object()) {
        for (const auto& item : v->items()) names.push_back(item.key());
    } else if (v->is_array()) {
        // An array answers with its indexes as text, so three elements give "0", "1" and "2".
        for (size_t i = 0; i < v->size(); ++i) names.push_back(std::to_string(i));
    }
    return names;
}

JSON类型 JSON文档类::取属性类型(std::string_view 路径) const {
    const 值* v = 查找(路径);
    if (v == nullptr || v->is_null()) return JSON类型::无;
    if (v->is_string()) return JSON类型::文本;
    if (v->is_number()) return JSON类型::数值;
    if (v->is_array()) return JSON类型::数组;
    return JSON类型::其他;
}

}  // namespace orv
