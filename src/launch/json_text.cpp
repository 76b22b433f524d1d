/*
 * Finds JSON members by path and turns them into text, passing absence on as nullptr or empty
 * text.
 */
#include "launch/json_text.h"

#include "support/json_document.h"
#include "support/json_path.h"

namespace orv::launch {

std::string 成员文本(const json* v) {
    return v == nullptr ? std::string() : JSON文档类::转文本(*v);
}

const json* 成员(const json& root, std::string_view dotted) {
    // An empty path yields nullptr, not the root.
    if (dotted.empty()) return nullptr;
    return support::find_json_path(root, dotted);
}

}  // namespace orv::launch
