#include "support/json_parse.h"

#include <cstdint>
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
using members = value::object_t;  // a vector of (name, value) pairs in document order

// Far beyond any real document; deeper nesting is refused because serialising and converting
// recurse once per level.
constexpr size_t kMaxDepth = 512;

// Objects up to this size are searched member by member; larger ones get a hashed index.
constexpr size_t kScanLimit = 16;

// Positions of an object's members hashed by name. The names stay in the object itself, so
// the index holds nothing but positions and looks a name up without copying it.
class member_index {
  public:
    explicit member_index(const members& m) : set_(m.size() * 2, by_name{&m}, same_name{&m}) {
        for (size_t i = 0; i < m.size(); ++i) set_.insert(i);
    }
    std::optional<size_t> find(std::string_view name) const {
        auto it = set_.find(name);
        return it == set_.end() ? std::nullopt : std::optional<size_t>(*it);
    }
    void add(size_t position) { set_.insert(position); }

  private:
    static std::string_view name_at(const members* m, size_t i) { return m->begin()[i].first; }
    struct by_name {
        const members* m;
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
        size_t operator()(size_t i) const { return (*this)(name_at(m, i)); }
    };
    struct same_name {
        const members* m;
        using is_transparent = void;
        bool operator()(size_t a, size_t b) const { return a == b; }
        bool operator()(std::string_view s, size_t i) const { return s == name_at(m, i); }
        bool operator()(size_t i, std::string_view s) const { return s == name_at(m, i); }
    };
    std::unordered_set<size_t, by_name, same_name> set_;
};

// Builds the value from the parser's events (texts are copied, not moved: the parser reuses its
// buffer, which would otherwise grow afresh for every text). Only the innermost open container
// grows, so the pointers to the open containers stay valid.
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
    bool start_object(size_t) { return open(value::object()); }
    bool start_array(size_t) { return open(value::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) {
        return false;
    }

    bool key(std::string& name) {
        frame& f = open_.back();
        members& m = f.container->get_ref<members&>();
        if (auto at = find(f, m, name)) {
            slot_ = &m.begin()[*at].second;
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
        std::unique_ptr<member_index> index;  // objects past kScanLimit members only
    };

    static std::optional<size_t> find(const frame& f, const members& m, std::string_view name) {
        if (f.index) return f.index->find(name);
        for (size_t i = 0; i < m.size(); ++i)
            if (m.begin()[i].first == name) return i;
        return std::nullopt;
    }

    value* put(value v) {
        if (open_.empty()) {
            root = std::move(v);
            return &root;
        }
        value* c = open_.back().container;
        if (c->is_array()) {
            c->get_ref<value::array_t&>().push_back(std::move(v));
            return &c->get_ref<value::array_t&>().back();
        }
        *slot_ = std::move(v);
        return slot_;
    }
    bool open(value empty) {
        if (open_.size() >= kMaxDepth) return false;
        open_.push_back({put(std::move(empty)), nullptr});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<frame> open_;
    value* slot_ = nullptr;  // the member the next value of the innermost object goes to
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
