/*
 * Parses a JSON text into an ordered tree and answers reads by path. Each read goes through one
 * lookup, which splits the path into steps and walks them from the root; the typed readers then
 * check the kind of the value found. A parse has to succeed first: before that, and after a failed
 * one, no path leads anywhere. The public readers return copies, so their results outlive the next
 * parse.
 */
#include "server/json_tree.h"

#include <cmath>
#include <limits>
#include <optional>

namespace orv::server {
namespace {

// One step of a path: a member name (escapes resolved) or an array index.
struct 路径步 {
    std::string 名称;
    // Set for an index step, whose 名称 is then empty.
    std::optional<size_t> 索引;
};

// Reads "[n]" at pos (pos on the "["); nothing when malformed.
std::optional<size_t> 读索引(std::string_view 路径, size_t& pos) {
    size_t value = 0;
    size_t digits = 0;
    for (++pos; pos < 路径.size() && 路径[pos] != ']'; ++pos, ++digits) {
        const char c = 路径[pos];
        // At most 18 digits, leading zeros included, keep the value below 10^18, which a 64-bit
        // size_t holds without overflow.
        if (c < '0' || c > '9' || digits >= 18) return std::nullopt;
        value = value * 10 + static_cast<size_t>(c - '0');
    }
    if (pos >= 路径.size() || digits == 0) return std::nullopt;
    ++pos;  // past "]"
    return value;
}

// Splits a path into steps; nothing when it is malformed.
std::optional<std::vector<路径步>> 拆分路径(std::string_view 路径) {
    // "a.b[2].c" gives the steps a, b, 2, c. An empty path gives no steps and so selects the root.
    std::vector<路径步> steps;
    size_t pos = 0;
    while (pos < 路径.size()) {
        路径步 name;
        while (pos < 路径.size() && 路径[pos] != '.' && 路径[pos] != '[') {
            if (路径[pos] == ']') return std::nullopt;
            // Whatever follows a backslash is taken literally, so "a\.b" is one name; a backslash
            // at the very end stands for itself.
            if (路径[pos] == '\\' && pos + 1 < 路径.size()) ++pos;
            name.名称 += 路径[pos++];
        }
        // Refuses a leading dot, two dots in a row and a path that starts with an index, so
        // elements of an array at the root cannot be selected.
        if (name.名称.empty()) return std::nullopt;
        steps.push_back(std::move(name));
        while (pos < 路径.size() && 路径[pos] == '[') {
            auto index = 读索引(路径, pos);
            if (!index) return std::nullopt;
            steps.push_back({{}, index});
        }
        if (pos < 路径.size()) {
            // After an index only another index, a dot or the end may follow: "a[0]b" is
            // malformed, and so is a trailing dot as in "a.".
            if (路径[pos] != '.' || pos + 1 == 路径.size()) return std::nullopt;
            ++pos;
        }
    }
    return steps;
}

}  // namespace

bool JSON树类::解析(std::string_view 文本) {
    // The last argument turns exceptions off: bad text gives a discarded value, tested next.
    根_ = 值::parse(文本, nullptr, false);
    已解析_ = !根_.is_discarded();
    if (!已解析_) 根_ = nullptr;
    return 已解析_;
}

const JSON树类::值* JSON树类::查找(std::string_view 路径) const {
    if (!已解析_) return nullptr;
    auto steps = 拆分路径(路径);
    if (!steps) return nullptr;
    // Walks by pointer inside 根_ without copying, so the result is valid only until the next
    // parse.
    const 值* v = &根_;
    for (const 路径步& step : *steps) {
        if (step.索引) {
            if (!v->is_array() || *step.索引 >= v->size()) return nullptr;
            v = &(*v)[*step.索引];
        } else {
            if (!v->is_object()) return nullptr;
            auto it = v->find(step.名称);
            if (it == v->end()) return nullptr;
            v = &*it;
        }
    }
    return v;
}

bool JSON树类::是否存在(std::string_view 路径) const {
    return 查找(路径) != nullptr;
}

std::string JSON树类::取文本(std::string_view 路径) const {
    const 值* v = 查找(路径);
    return v && v->is_string() ? v->get<std::string>() : std::string();
}

int64_t JSON树类::取整数(std::string_view 路径) const {
    const 值* v = 查找(路径);
    if (!v) return 0;
    // is_number_integer is true for unsigned numbers as well, and the parser stores non-negative
    // integers as unsigned; only negative ones are meant here.
    if (v->is_number_integer() && !v->is_number_unsigned()) return v->get<int64_t>();
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        // Without the cap 18446744073709551615 would turn into -1; it gives 9223372036854775807.
        return u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                   ? std::numeric_limits<int64_t>::max()
                   : static_cast<int64_t>(u);
    }
    if (v->is_number_float()) {
        // Cut toward zero; values beyond the 64-bit range stop at its ends.
        const double d = std::trunc(v->get<double>());
        // The bounds lie just inside the 64-bit range (about 9.22e18 either way), so the cast
        // below is defined for what passes. The negated comparison also catches NaN, which gives
        // 0. Integers too large for 64 bits arrive here too, since the parser stores them as
        // floats.
        if (!(d > -9.2e18)) return d < 0 ? std::numeric_limits<int64_t>::min() : 0;
        if (!(d < 9.2e18)) return std::numeric_limits<int64_t>::max();
        return static_cast<int64_t>(d);
    }
    return 0;
}

size_t JSON树类::取成员数(std::string_view 路径) const {
    const 值* v = 查找(路径);
    // The kind is tested because size() gives 1 for a plain text or number.
    return v && (v->is_array() || v->is_object()) ? v->size() : 0;
}

std::vector<std::string> JSON树类::取成员名(std::string_view 路径) const {
    std::vector<std::string> names;
    const 值* v = 查找(路径);
    if (!v || !v->is_object()) return names;
    // The order comes from ordered_json; the library's default json type would list the names
    // sorted.
    for (auto it = v->begin(); it != v->end(); ++it) names.push_back(it.key());
    return names;
}

}  // namespace orv::server
