// Descriptor members read straight from a parsed value, with the document class's path and
// text rules (a missing or null member is empty, "[object Object]", arrays joined by ",").
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orv::launch {

using json = nlohmann::ordered_json;

std::string 成员文本(const json* v);

// The member at a path ("downloads.artifact.path", "rules[0].os.name"), or nullptr.
const json* 成员(const json& root, std::string_view dotted);

inline std::string 成员文本(const json& root, std::string_view dotted) {
    return 成员文本(成员(root, dotted));
}

}  // namespace orv::launch
