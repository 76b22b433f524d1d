/*
 * Follows a path through a JSON value to look a value up or create it. All walks take their steps
 * from the same reader, so they agree on which paths are malformed. The reader returns nothing
 * both at the end and on failure, so a finished loop alone does not prove the path good. Creation
 * walks the path twice: a dry run that changes nothing, then the walk that writes.
 */
#include "support/json_path.h"

#include <charconv>
#include <string>

namespace orv::support {

namespace {

// Indexes beyond this are refused rather than risking a huge allocation.
constexpr size_t kMaxIndex = 100'000'000;

std::string key_of(const json_step& step) {
    return std::string(step.name);
}

const json_value* child(const json_value& v, const json_step& step) {
    if (v.is_object()) {
        auto it = v.find(key_of(step));
        return it == v.end() ? nullptr : &*it;
    }
    // An index equal to the size gives nullptr, which can_make takes as an element still to be
    // appended.
    if (v.is_array() && step.is_index && step.index < v.size()) return &v[step.index];
    return nullptr;
}

// Whether make_json_path can reach the path: existing values must be containers that accept
// the step, and below the first missing value only fresh containers follow, so an index step
// there must be 0.
bool can_make(const json_value& root, std::string_view path) {
    json_path_reader reader(path);
    const json_value* v = &root;  // nullptr: a value still to be created
    while (auto step = reader.next()) {
        if (v == nullptr || v->is_null()) {
            if (step->is_index && step->index != 0) return false;
            v = nullptr;
        } else if (v->is_object()) {
            v = child(*v, *step);
        } else if (v->is_array() && step->is_index && step->index <= v->size()) {
            v = child(*v, *step);
        } else {
            return false;
        }
    }
    return !reader.failed();
}

}  // namespace

std::optional<json_step> json_path_reader::fail() {
    failed_ = true;
    // With nothing left to read, every later next() also returns nothing, so a failure is final.
    rest_ = {};
    return std::nullopt;
}

std::optional<json_step> json_path_reader::next() {
    if (rest_.empty()) return std::nullopt;
    const bool first = first_;
    first_ = false;
    if (rest_.front() == '[') {
        const size_t close = rest_.find(']');
        if (close == std::string_view::npos || close == 1) return fail();
        json_step step{rest_.substr(1, close - 1), true, 0};
        const char* end = step.name.data() + step.name.size();
        auto [p, ec] = std::from_chars(step.name.data(), end, step.index);
        // Trailing characters as in "[1x]" leave p short of the end; a number too large for size_t
        // sets ec.
        if (ec != std::errc{} || p != end || step.index > kMaxIndex) return fail();
        rest_.remove_prefix(close + 1);
        return step;
    }
    if (!first) {
        // "a[0].b" reads as a, 0, b, while "a[0]b" fails at the b.
        if (rest_.front() != '.') return fail();
        rest_.remove_prefix(1);
    }
    const size_t end = rest_.find_first_of(".[");
    json_step step{rest_.substr(0, end), false, 0};
    // Catches ".a", "a..b", "a.[0]" and a trailing dot.
    if (step.name.empty()) return fail();
    rest_.remove_prefix(step.name.size());
    return step;
}

bool is_valid_json_path(std::string_view path) {
    json_path_reader reader(path);
    while (reader.next()) {
    }
    return !reader.failed();
}

const json_value* find_json_path(const json_value& root, std::string_view path) {
    json_path_reader reader(path);
    const json_value* v = &root;
    while (auto step = reader.next()) {
        v = child(*v, *step);
        if (v == nullptr) return nullptr;
    }
    return reader.failed() ? nullptr : v;
}

json_value* make_json_path(json_value& root, std::string_view path) {
    if (!can_make(root, path)) return nullptr;
    json_path_reader reader(path);
    json_value* v = &root;
    while (auto step = reader.next()) {
        if (v->is_null()) *v = step->is_index ? json_value::array() : json_value::object();
        if (v->is_object()) {
            v = &(*v)[key_of(*step)];
        } else {
            // can_make allowed no index above the size, so one append is enough. The null becomes
            // a container if another step follows.
            if (step->index == v->size()) v->push_back(nullptr);
            v = &(*v)[step->index];
        }
    }
    return v;
}

}  // namespace orv::support
