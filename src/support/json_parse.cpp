#include "support/json_parse.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "support/utf8_text.h"

namespace orv::support {

namespace {

using value = nlohmann::ordered_json;
using members = value::object_t;  // a vector of (const name, value) pairs in document order
// The members of an object still open. Its names can be moved, unlike those of the finished
// object, whose every growth would copy each name.
using pending = std::vector<std::pair<std::string, value>>;

// Far beyond any real document; deeper nesting is refused because serialising and converting
// recurse once per level.
constexpr size_t kMaxDepth = 512;

// Objects up to this size are searched member by member; larger ones get a hashed index.
constexpr size_t kScanLimit = 16;

// Positions of an open object's members hashed by name. The names stay in the members, so the
// index holds nothing but positions and looks a name up without copying it.
class member_index {
  public:
    explicit member_index(const pending& m) : set_(m.size() * 2, by_name{&m}, same_name{&m}) {
        for (size_t i = 0; i < m.size(); ++i) set_.insert(i);
    }
    std::optional<size_t> find(std::string_view name) const {
        auto it = set_.find(name);
        return it == set_.end() ? std::nullopt : std::optional<size_t>(*it);
    }
    void add(size_t position) { set_.insert(position); }

  private:
    static std::string_view name_at(const pending* m, size_t i) { return (*m)[i].first; }
    struct by_name {
        const pending* m;
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        size_t operator()(size_t i) const { return (*this)(name_at(m, i)); }
    };
    struct same_name {
        const pending* m;
        using is_transparent = void;
        bool operator()(size_t a, size_t b) const { return a == b; }
        bool operator()(std::string_view s, size_t i) const { return s == name_at(m, i); }
        bool operator()(size_t i, std::string_view s) const { return s == name_at(m, i); }
    };
    std::unordered_set<size_t, by_name, same_name> set_;
};

// Builds the value from the parser's events (texts are copied, not moved: the parser reuses its
// buffer, which would otherwise grow afresh for every text). An object's members are gathered
// apart and placed when it closes. Only the innermost open container grows, so the pointers to
// the open containers stay valid.
class builder {
  public:
    value root;

    bool null() { return put(nullptr) != nullptr; }
    bool boolean(bool b) { return put(b) != nullptr; }
    bool number_integer(std::int64_t n) { return put(n) != nullptr; }
    bool number_unsigned(std::uint64_t n) { return put(n) != nullptr; }
    bool number_float(double x, const std::string&) { return put(x) != nullptr; }
    bool string(std::string& s) { return put(s) != nullptr; }
    bool binary(value::binary_t&) { return false; }  // not produced by JSON text
    bool start_object(size_t) { return open(true); }
    bool start_array(size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    bool key(std::string& name) {
        frame& f = open_.back();
        pending& m = *f.members;
        if (auto at = find(f, name)) {
            slot_ = &m[*at].second;
            *slot_ = nullptr;
            return true;
        }
        m.emplace_back(name, nullptr);
        if (f.index)
            f.index->add(m.size() - 1);
        else if (m.size() > kScanLimit)
            f.index = std::make_unique<member_index>(m);
        slot_ = &m.back().second;
        return true;
    }

  private:
    struct frame {
        value* container;
        pending* members;                     // objects only
        std::unique_ptr<member_index> index;  // objects past kScanLimit members only
    };

    static std::optional<size_t> find(const frame& f, std::string_view name) {
        if (f.index) return f.index->find(name);
        for (size_t i = 0; i < f.members->size(); ++i)
            if ((*f.members)[i].first == name) return i;
        return std::nullopt;
    }

    value* put(value v) {
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        if (open_.back().members == nullptr) {
            auto& elements = open_.back().container->get_ref<value::array_t&>();
            elements.push_back(std::move(v));
            return &elements.back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool open(bool object) {
        if (open_.size() >= kMaxDepth) return false;
        value* v = put(object ? value::object() : value::array());
        pending* m = nullptr;
        if (object) {  // one gathering list per depth, reused with the room it grew
            while (gathering_.size() <= open_.size()) gathering_.emplace_back();
            m = &gathering_[open_.size()];
        }
        open_.push_back({v, m, nullptr});
        return true;
    }
    bool close() {
        frame& f = open_.back();
        if (f.members) {
            auto& placed = f.container->get_ref<members&>();
            placed.reserve(f.members->size());
            for (auto& [name, v] : *f.members) placed.emplace_back(std::move(name), std::move(v));
            f.members->clear();
        }
        open_.pop_back();
        return true;
    }

    std::vector<frame> open_;
    std::deque<pending> gathering_;  // by depth; a deque keeps them in place as it grows
    value* slot_ = nullptr;          // the member the next value of the innermost object goes to
};

}  // namespace

std::optional<value> parse_json_text(std::string_view text) {
    std::string repaired;
    if (!is_valid_utf8(text)) {
        repaired = repair_utf8(text);
        text = repaired;
    }
    try {
        builder b;
        if (!value::sax_parse(text.begin(), text.end(), &b)) return std::nullopt;
        return std::move(b.root);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace orv::support
