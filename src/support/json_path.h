// Path expressions over a JSON value: member names joined by ".", array elements as "[n]"
// (n from 0), a leading "[" for an element of a root array. The empty path is the root.
#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orv::support {

using json_value = nlohmann::ordered_json;

struct json_step {
    std::string_view name;  // member name, or the index digits of an index step
    bool is_index = false;
    size_t index = 0;
};

// Reads a path one step at a time without copying it.
class json_path_reader {
  public:
    explicit json_path_reader(std::string_view path) : rest_(path) {}
    // The next step; nothing at the end or when the path is malformed (see failed()).
    std::optional<json_step> next();
    bool failed() const { return failed_; }

  private:
    std::optional<json_step> fail();
    std::string_view rest_;
    bool first_ = true;
    bool failed_ = false;
};

bool is_valid_json_path(std::string_view path);

// The value at the path, nullptr when any step is missing or the path is malformed. An index
// step on an object reads the member named by the index digits, as a script would.
const json_value* find_json_path(const json_value& root, std::string_view path);

// The value at the path, created (with every missing or null container on the way) when
// missing; nullptr, with the document unchanged, when the path is malformed or runs through a
// value that cannot hold it (a string, a number, an index past the end of an array).
json_value* make_json_path(json_value& root, std::string_view path);

}  // namespace orv::support
