// Members of a descriptor read as text the way the document class reads them: a missing or
// null member is empty, numbers and booleans are their JSON text, an object reads as
// "[object Object]" and an array as its elements' texts joined by ",".
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace orv::launch {

using json = nlohmann::ordered_json;

std::string 成员文本(const json* v);

// The member at a dotted path ("downloads.artifact.path"), or nullptr.
const json* 成员(const json& root, std::string_view dotted);

inline std::string 成员文本(const json& root, std::string_view dotted) {
    return 成员文本(成员(root, dotted));
}

}  // namespace orv::launch
